// Dialogs that cannot be made: -1 or 0, and nothing of them left behind, neither windows nor the
// template's font (counted in the platform's own tables).
#include "dialog_fixture.h"
#include "gdi/gdi_state.h"
#include "template_bytes.h"
#include "user/window.h"

#include <cstring>

namespace dlgtest {
namespace {

class RefusalTest : public DialogTest {};

// Counts child controls as well as top-level windows, so a single control left behind shows up.
std::size_t window_count() {
    std::size_t count = 0;
    kx::platform::window_manager().for_each([&](HWND, kx::platform::Window&) { ++count; });
    return count;
}

TEST_F(RefusalTest, ADialogThatCannotBeMadeGivesMinusOneAndLeavesNothing) {
    TemplateBytes good;
    // DS_SETFONT puts a point size and a face into the template, so making the dialog involves a
    // font that a failure has to release.
    good.style |= DS_SETFONT;
    good.point_size = 8;
    good.face = "MS Sans Serif";
    good.items = {{.class_name = "\x80", .text = "OK", .id = IDOK}};
    TemplateBytes unknown_control = good;
    // Placed after the OK button, so one control already exists when the unknown class is met.
    unknown_control.items.push_back({.class_name = "NoSuchControl", .text = "x", .id = 7});
    Bytes cut = good.bytes();
    cut.resize(cut.size() - 3);

    // Taken after SetUp, so the owner and whatever else the fixture made are in both counts.
    std::size_t windows = window_count(), objects = kx::platform::gdi().objects.size();
    // Starting from 0 means that a -1 below can only come from the calls.
    int from_cut = 0, from_unknown = 0, from_nothing = 0, from_missing = 0;
    HWND modeless;
    in_program([&] {
        // The cut text runs to the very end of its block: nothing past it may be read.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(cut.size()));
        auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
        // GlobalSize may exceed the size asked for. Filling the surplus with 'x' keeps a stray
        // zero there from ending the cut text.
        std::memset(bytes, 'x', GlobalSize(block));
        std::memcpy(bytes, cut.data(), cut.size());
        GlobalUnlock(block);
        from_cut = DialogBoxIndirect(program, block, owner, &dialog_procedure);
        GlobalFree(block);
        block = global_copy(unknown_control.bytes());
        from_unknown = DialogBoxIndirect(program, block, owner, &dialog_procedure);
        GlobalFree(block);
        from_nothing = DialogBoxIndirect(program, HGLOBAL(), owner, &dialog_procedure);
        from_missing = DialogBox(program, "NOSUCHDIALOG", owner, &dialog_procedure);
        // The modeless call reports failure as a null handle and not as -1.
        modeless = CreateDialog(program, "NOSUCHDIALOG", owner, &dialog_procedure);
    });
    EXPECT_EQ(from_cut, -1);
    EXPECT_EQ(from_unknown, -1);
    EXPECT_EQ(from_nothing, -1);
    EXPECT_EQ(from_missing, -1);
    EXPECT_FALSE(modeless);
    EXPECT_EQ(window_count(), windows) << "the dialog and the control made before the bad one are gone";
    EXPECT_EQ(kx::platform::gdi().objects.size(), objects) << "and the template's font";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dialog_messages({WM_INITDIALOG}), std::vector<UINT>{}) << "no dialog was initialised";
}

} // namespace
} // namespace dlgtest
