// The clipboard object over the session's clipboard: renderable data in each format it offers put on
// and taken back, texts and bitmaps, what another program of the session sees, and a clipboard that
// another window holds open.
#include "application_fixture.h"

#include <kxextra.h>
#include <kxhost_display.h>
#include <kxhost_input.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A program that ends with 0 when the clipboard's text is its command line.
int PASCAL ReaderMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    // Exit code 2 means the clipboard could not be opened, which keeps that case apart from 1 for
    // missing or different text.
    if (!OpenClipboard(HWND()))
        return 2;
    const HGLOBAL block(GetClipboardData(CF_TEXT).value());
    const auto* text = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    // A missing block leaves text null and ends in 1. The comparison has to happen while the block
    // is locked. The block belongs to the clipboard, so the program unlocks it but does not free
    // it.
    const int result = text && std::strcmp(text, cmdLine) == 0 ? 0 : 1;
    if (text)
        GlobalUnlock(block);
    CloseClipboard();
    return result;
}

// A program that puts its command line on the clipboard as its text.
int PASCAL WriterMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    if (!OpenClipboard(HWND()))
        return 2;
    EmptyClipboard();
    // The extra byte holds the terminating zero that strcpy writes. The block is movable, as the
    // clipboard requires, so it must be locked to get a pointer.
    const HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, std::strlen(cmdLine) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(block)), cmdLine);
    GlobalUnlock(block);
    // From here on the clipboard owns the block, so it is unlocked beforehand and not freed by
    // this program.
    SetClipboardData(CF_TEXT, HANDLE(block.value()));
    CloseClipboard();
    return 0;
}

// Gives each test a main window with a clipboard object on it, and registers the two programs so
// that a command line can start them by name.
class ClipboardTest : public kxtest::ApplicationTest {
protected:
    void SetUp() override {
        // The base class goes first because the window is built on app(), and the clipboard object
        // in turn needs the window.
        ApplicationTest::SetUp();
        window = std::make_unique<KxMainWindow>(&app());
        ASSERT_TRUE(window->Create("Clipboard user"));
        clipboard = std::make_unique<KxClipboard>(window.get());
        session().register_program({.name = "READER", .win_main = &ReaderMain});
        session().register_program({.name = "WRITER", .win_main = &WriterMain});
    }
    void TearDown() override {
        // Teardown runs in reverse: the clipboard object was given a plain pointer to the window,
        // so it goes before the window does.
        clipboard.reset();
        window->Destroy();
        window.reset();
        ApplicationTest::TearDown();
    }

    std::unique_ptr<KxMainWindow> window;
    std::unique_ptr<KxClipboard> clipboard;
};

// Returns the object's bytes in one format. GetLen sizes the buffer, and the count returned by
// GetData then trims it to what was really written.
std::vector<unsigned char> DataOf(KxRenderableData& object, const KxFormat& format) {
    std::vector<unsigned char> data(object.GetLen(format));
    data.resize(object.GetData(data.data(), static_cast<std::uint32_t>(data.size()), format));
    return data;
}

TEST_F(ClipboardTest, RenderableDataGoesOnAndComesBackInEachFormatItOffers) {
    std::vector<std::unique_ptr<KxRenderableData>> objects;
    objects.push_back(std::make_unique<KxString>("a string", 0));
    objects.push_back(std::make_unique<KxInteger>(-42));
    objects.push_back(std::make_unique<KxFloat>(2.5));
    objects.push_back(std::make_unique<KxMemoryData>("\x01\x02\x03", 3, 0));
    objects.push_back(std::make_unique<KxText>("two\r\nlines"));
    int rounds = 0;
    for (auto& object : objects) {
        for (const KxFormat& format : {KX_FMT_TEXT, KX_FMT_DEFAULT, KX_FMT_FILE, KX_FMT_LISTBOX}) {
            // Not every object offers all four formats. Of the 5 x 4 = 20 pairs, 16 get past this
            // check, and the count after the loops catches a format that silently drops out.
            if (!object->IsRenderable(format))
                continue;
            SCOPED_TRACE(std::string(object->GetObjectTypeStr()) + " in " + std::to_string(format.GetID()));
            ASSERT_EQ(clipboard->Clear(), 1);
            ASSERT_EQ(clipboard->SetObject(format, *object), 1);
            EXPECT_EQ(clipboard->IsType(format), 1);
            std::unique_ptr<KxRenderableData> copy(object->Dup());
            // Dup gives an object of the right type but also with the right value. Clearing it
            // ensures that a match below can only come from the clipboard.
            copy->Clear(1);
            ASSERT_EQ(clipboard->GetObject(format, *copy), 1);
            const auto original = DataOf(*object, format);
            const auto back = DataOf(*copy, format);
            // This must be an assertion that ends the test: the next check takes original.size()
            // bytes from back and would run past a shorter vector.
            ASSERT_GE(back.size(), original.size()) << "the clipboard's block may be longer";
            EXPECT_EQ(std::vector<unsigned char>(back.begin(), back.begin() + long(original.size())),
                      original);
            ++rounds;
        }
    }
    EXPECT_EQ(rounds, 16);
}

TEST_F(ClipboardTest, AnotherProgramSeesTheTextAndPutsItsOwn) {
    ASSERT_EQ(clipboard->Clear(), 1);
    ASSERT_EQ(clipboard->SetText("shared text"), 1);
    EXPECT_EQ(clipboard->GetTextLen(), 11u);
    // The reader receives the words after its name as its command line, so exit code 0 means it
    // found the same text on the clipboard.
    EXPECT_EQ(session().run_until_exit(session().start("READER shared text")), 0);

    // Emptying the clipboard, the writer tells this window, so the host answers while it waits.
    const HINSTANCE writer = session().start("WRITER from the writer");
    kxhost::settle();
    EXPECT_EQ(session().exit_code(writer), 0);
    // Eight bytes leave room for seven characters and the terminating zero, hence "from th".
    // GetTextLen still reports all 15 characters afterwards.
    char text[8];
    EXPECT_EQ(clipboard->GetText(text, sizeof text), 1);
    EXPECT_STREQ(text, "from th") << "cut to the buffer";
    EXPECT_EQ(clipboard->GetTextLen(), 15u);
    char exact[15];
    // GetData copies exactly the bytes asked for. Fifteen leave out the terminating zero, so the
    // string below is built with an explicit length.
    EXPECT_EQ(clipboard->GetData(KX_FMT_TEXT, exact, 15), 1);
    EXPECT_EQ(std::string(exact, 15), "from the writer");
    std::vector<char> tooMuch(100);
    EXPECT_EQ(clipboard->GetData(KX_FMT_TEXT, tooMuch.data(), 100), 0) << "more than the block holds";
}

TEST_F(ClipboardTest, FormatsAreListedInTheClipboardsOrder) {
    ASSERT_EQ(clipboard->Clear(), 1);
    KxInteger number(7);
    ASSERT_EQ(clipboard->SetObject(KX_FMT_FILE, number), 1);
    ASSERT_EQ(clipboard->SetText("7"), 1);
    // Null data of length 0 puts the format on the clipboard without contents, and it is listed
    // like the others.
    ASSERT_EQ(clipboard->SetData(KX_FMT_LISTBOX, nullptr, 0), 1) << "promised";
    std::vector<unsigned short> listed;
    // KX_FMT_NONE starts the listing, and each format found is passed back to get the next one. An
    // ID of 0 marks the end.
    for (KxFormat format = clipboard->GetType(KX_FMT_NONE); format.GetID();
         format = clipboard->GetType(format))
        listed.push_back(format.GetID());
    EXPECT_EQ(listed, (std::vector<unsigned short>{KX_FORMAT_FILE, CF_TEXT, KX_FORMAT_LISTBOX}));
    EXPECT_EQ(clipboard->IsType(KX_FMT_BITMAP), 0);
    HANDLE handle;
    EXPECT_EQ(clipboard->GetHandle(KX_FMT_TEXT, handle), 1);
    EXPECT_EQ(clipboard->GetHandle(KX_FMT_BITMAP, handle), 0);
}

TEST_F(ClipboardTest, ABitmapStaysOnTheClipboardWhenItsObjectGoes) {
    // Four by two pixels at three bytes each. A row takes 12 bytes, already a multiple of four, so
    // it needs no padding.
    std::vector<unsigned char> bits(4 * 2 * 3, 0);
    bits[0] = bits[1] = bits[2] = 0xFF; // the top-left pixel white
    auto bitmap = std::make_unique<KxBitmap>(KxSize(4, 2), nullptr, bits.data(), nullptr);
    // The reference image must be taken now, because the bitmap object is destroyed before
    // anything is pasted.
    const kxhost::Image original = kxhost::capture_bitmap(bitmap->GetHandle());
    ASSERT_EQ(clipboard->Clear(), 1);
    ASSERT_EQ(clipboard->SetBitmap(bitmap.get()), 1);
    bitmap.reset();

    KxBitmap* pasted = nullptr;
    ASSERT_EQ(clipboard->GetBitmap(pasted), 1);
    // GetBitmap hands over a new object that the caller must delete, which this pointer takes care
    // of.
    std::unique_ptr<KxBitmap> owned(pasted);
    EXPECT_EQ(kxhost::capture_bitmap(pasted->GetHandle()), original);
    HANDLE onClipboard;
    ASSERT_EQ(clipboard->GetHandle(KX_FMT_BITMAP, onClipboard), 1);
    EXPECT_NE(onClipboard.value(), pasted->GetHandle().value()) << "the pasted bitmap is the caller's copy";
}

TEST_F(ClipboardTest, NothingWhileAnotherWindowHoldsTheClipboardOpen) {
    KxMainWindow other(&app());
    ASSERT_TRUE(other.Create("Other"));
    // Opened through the API for the other window and left open, so each call on the clipboard
    // object has to fail and report 0 until CloseClipboard.
    ASSERT_TRUE(OpenClipboard(other.GetHandle()));
    KxString text("x", 0);
    EXPECT_EQ(clipboard->SetText("x"), 0);
    EXPECT_EQ(clipboard->SetObject(KX_FMT_TEXT, text), 0);
    EXPECT_EQ(clipboard->Clear(), 0);
    EXPECT_EQ(clipboard->GetTextLen(), 0u);
    EXPECT_EQ(clipboard->GetType(KX_FMT_NONE).GetID(), 0);
    CloseClipboard();
    other.Destroy();

    clipboard->Display("c: ");
    // Without a window the text names "(none)", and a null prefix adds nothing in front of it.
    KxClipboard(nullptr).Display(nullptr);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              (std::pair<std::string, std::string>{"KxClipboard", "c: User window = \"Clipboard user\""}));
    EXPECT_EQ(shown[1].second, "User window = \"(none)\"");
}

} // namespace
