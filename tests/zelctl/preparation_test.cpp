// The template copy that the dialog functions make, and their refusal while another prepared
// dialog has not taken its windowless items yet.
#include "zel_fixture.h"
#include "zel_ids.h"

#include "dialogs/template_preparation.h"
#include "dialogs/windowless_items.h"
#include "setup/library_state.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using PreparationTest = zeltest::ZelTest;

// A template of the given class with the items, each (class name, style, identifier, text).
struct ItemSpec {
    std::string class_name;
    DWORD style;
    WORD id;
    std::string text;
};

// Writes the packed 16-bit dialog template: style, item count, position and size, then menu, class
// and caption as strings, then the items one after the other. The count lands at byte 4, which the
// tests read and patch, and being one byte it limits the items to 255.
std::vector<std::uint8_t> template_of(const std::string& dialog_class, const std::vector<ItemSpec>& items) {
    std::vector<std::uint8_t> t;
    // Low byte first and without padding: 0x0082 becomes 82 00.
    auto word = [&](WORD w) {
        t.push_back(LOBYTE(w));
        t.push_back(HIBYTE(w));
    };
    auto string = [&](const std::string& s) {
        t.insert(t.end(), s.begin(), s.end());
        t.push_back(0);
    };
    word(LOWORD(WS_POPUP));
    word(HIWORD(WS_POPUP));
    t.push_back(static_cast<std::uint8_t>(items.size()));
    for (WORD v : {0, 0, 100, 60})
        word(v);
    string("");
    string(dialog_class);
    string("Caption");
    for (const ItemSpec& item : items) {
        for (WORD v : {2, 3, 40, 10})
            word(v);
        word(item.id);
        word(LOWORD(item.style));
        word(HIWORD(item.style));
        string(item.class_name);
        string(item.text);
        // The length of the item's creation data: none, so the next item follows at once.
        t.push_back(0);
    }
    return t;
}

// The items of a chain in order: identifier, style and text.
std::vector<std::tuple<WORD, DWORD, std::string>> items_of(HGLOBAL first) {
    std::vector<std::tuple<WORD, DWORD, std::string>> found;
    zel::for_each_item(first, [&](zel::WindowlessItem& item) {
        std::string text;
        // The text is a global memory block; an item without one is listed with an empty string.
        if (item.text) {
            text = static_cast<const char*>(GlobalLock(HGLOBAL(item.text)));
            GlobalUnlock(HGLOBAL(item.text));
        }
        found.emplace_back(item.id, item.style, text);
        // False lets the walk go on to the next item.
        return false;
    });
    return found;
}

// Frees both chains and clears their heads, so that no handle to freed memory stays behind and the
// library no longer counts as busy.
void drop_pending() {
    zel::free_chain(zel::library().pending_canvases);
    zel::free_chain(zel::library().pending_statics);
    zel::library().pending_canvases = zel::library().pending_statics = HGLOBAL();
}

// The style decides what leaves: the canvas with 0x0082 goes and the one with 0x0002 stays; the
// statics with 0x8001 and 0x8000 go and the one with 0x0001 stays. Case does not matter in class
// names, as zelcanvas and zeldialog show.
TEST_F(PreparationTest, WindowlessItemsLeaveTheCopyForThePendingChains) {
    const auto bytes = template_of("zeldialog", {{"Button", 0, 1, "OK"},
                                                 {"zelcanvas", 0x0082, 10, ""},
                                                 {"ZelStatic", 0x8001, 11, "Label"},
                                                 {"ZelStatic", 0x0001, 12, "Window"},
                                                 {"ZelCanvas", 0x0002, 13, ""},
                                                 {"ZelStatic", 0x8000, 14, ""}});
    HGLOBAL copy = zel::copy_template(bytes);
    ASSERT_TRUE(copy);
    const auto* copied = static_cast<const std::uint8_t*>(GlobalLock(copy));
    EXPECT_EQ(copied[4], 3) << "three items remain";
    // The copy holds the header and the three kept items unchanged, then zeros.
    const auto kept = template_of(
        "zeldialog",
        {{"Button", 0, 1, "OK"}, {"ZelStatic", 0x0001, 12, "Window"}, {"ZelCanvas", 0x0002, 13, ""}});
    // Compared from byte 5, since bytes 0 to 3 are the style and byte 4 is the count checked
    // above.
    EXPECT_EQ(std::vector<std::uint8_t>(copied + 5, copied + kept.size()),
              std::vector<std::uint8_t>(kept.begin() + 5, kept.end()));
    EXPECT_GE(GlobalSize(copy), bytes.size());
    GlobalUnlock(copy);
    GlobalFree(copy);

    using Item = std::tuple<WORD, DWORD, std::string>;
    EXPECT_EQ(items_of(zel::library().pending_canvases), (std::vector<Item>{{10, 0x0082, ""}}));
    EXPECT_EQ(items_of(zel::library().pending_statics),
              (std::vector<Item>{{11, 0x8001, "Label"}, {14, 0x8000, ""}}));
    drop_pending();
}

TEST_F(PreparationTest, AnUnreadableTemplateGivesNoCopyAndNothingPending) {
    // The canvas comes first so that many cuts fall after it: it ends at byte 58 of 83, and each
    // size from 58 to 82 holds a whole windowless item that must not stay pending.
    const auto bytes = template_of("ZelDialog", {{"ZelCanvas", 0x0082, 10, ""}, {"Button", 0, 1, "OK"}});
    // Every cut short of the end, and a count promising one item more.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(zel::copy_template({bytes.data(), size})) << size;
        EXPECT_FALSE(zel::library().pending_canvases) << size;
    }
    auto more = bytes;
    more[4] = 3;
    EXPECT_FALSE(zel::copy_template(more));
    EXPECT_FALSE(zel::library().pending_canvases);
}

TEST_F(PreparationTest, ThePendingChainsOfAnotherDialogRefuseEveryFunction) {
    // One item in one of the two chains is enough to refuse.
    zel::append_item(zel::library().pending_statics, zel::WindowlessItem{.kind = zel::ITEM_STATIC});
    EXPECT_EQ(DIALOGBOX(host(), "THREE", HWND(), nullptr), -1);
    EXPECT_EQ(DIALOGBOXPARAM(host(), "THREE", HWND(), nullptr, 0), -1);
    // The modeless functions report refusal with 0xFFFF, not null, so a caller that tests only for
    // null would take it for a window.
    EXPECT_EQ(CREATEDIALOG(host(), "THREE", HWND(), nullptr), HWND(0xFFFF));
    EXPECT_EQ(CREATEDIALOGPARAM(host(), "THREE", HWND(), nullptr, 0), HWND(0xFFFF));
    EXPECT_TRUE(zel::library().pending_statics) << "another dialog's chain is not touched";
    drop_pending();
    EXPECT_EQ(zel::prepare_template(host(), "THREE").outcome, zel::Preparation::no_template)
        << "no longer busy (and this test's module has no templates)";
}

} // namespace
