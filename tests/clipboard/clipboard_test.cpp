// The clipboard as programs use it: opening, the data it takes over, delayed rendering and the
// chain of viewers.
#include "window_log.h"

#include <cstring>

namespace wintest {
namespace {

// Tests the clipboard with plain windows as owners, readers and viewers. The helpers make text
// blocks to hand over, read blocks back and tell whether a block still exists, which is how the
// tests see who owns the data.
class ClipboardTest : public WindowTest {
protected:
    HWND window() { return create(WS_OVERLAPPED, {0, 0, 100, 100}); }

    static HANDLE text_block(const char* text) {
        // Clipboard data must be a moveable global block. The length has one byte added for the
        // closing zero. Once SetClipboardData accepts the block it belongs to the clipboard, so
        // the tests do not free it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(std::strlen(text) + 1));
        std::strcpy(static_cast<char*>(GlobalLock(block)), text);
        GlobalUnlock(block);
        return HANDLE(block.value());
    }
    // Copies the text while the block is locked and does not free it, as the block stays the
    // clipboard's.
    static std::string text_of(HANDLE data) {
        HGLOBAL block(data.value());
        std::string text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
        return text;
    }
    // GlobalSize gives 0 for a handle that has been freed.
    static bool alive(HANDLE block) { return GlobalSize(HGLOBAL(block.value())) != 0; }
};

TEST_F(ClipboardTest, OneOpenerAtATime) {
    HWND a = window(), b = window();
    EXPECT_FALSE(CloseClipboard()) << "not open";
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_TRUE(OpenClipboard(a)) << "the opener may open it again";
    // One close is enough although the window opened it twice: opens are not counted, and the next
    // line finds no opener left.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), HWND());
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(OpenClipboard(HWND(WORD(0x7FFC)))) << "no such window";
}

TEST_F(ClipboardTest, WhileClosedNothingIsSetOrReadButAvailabilityIsKnown) {
    HWND a = window();
    HANDLE data = text_block("kept");
    // A refused block stays the caller's, so the same one can be handed over below.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, data)) << "closed";
    ASSERT_TRUE(OpenClipboard(a));
    // Emptying is what makes the opener the owner; opening alone does not. The owner is checked
    // further down.
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, data), data);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardData(CF_TEXT), HANDLE()) << "closed";
    EXPECT_EQ(EnumClipboardFormats(0), 0u) << "closed";
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_EQ(GetClipboardOwner(), a);
    // Opened for no window, which is enough for reading.
    ASSERT_TRUE(OpenClipboard(HWND()));
    EXPECT_EQ(text_of(GetClipboardData(CF_TEXT)), "kept");
    CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingFreesTheDataItTookOverExceptPrivateFormats) {
    HWND a = window(), b = window();
    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    HANDLE text = text_block("one");
    HANDLE priv = text_block("private");
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    SetClipboardData(CF_TEXT, text);
    SetClipboardData(CF_PRIVATEFIRST, priv);
    SetClipboardData(CF_BITMAP, HANDLE(bitmap.value()));
    // A second block for a format already held. The clipboard keeps one block for each format, so
    // it has to drop the first.
    HANDLE replacing = text_block("two");
    SetClipboardData(CF_TEXT, replacing);
    EXPECT_FALSE(alive(text)) << "data of a format set again is freed";
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(b));
    clear_log();
    // Until here the first window is still the owner, although the second has opened the
    // clipboard. Emptying tells the old owner, frees the data and makes the opener the new owner.
    EmptyClipboard();
    EXPECT_EQ(messages_of(a), std::vector<UINT>{WM_DESTROYCLIPBOARD}) << "the previous owner hears of it";
    EXPECT_EQ(GetClipboardOwner(), b);
    EXPECT_FALSE(alive(replacing));
    BITMAP info;
    // GetObject gives 0 for a handle that is no longer an object.
    EXPECT_EQ(GetObject(bitmap, sizeof info, &info), 0) << "bitmaps are deleted";
    EXPECT_TRUE(alive(priv)) << "private data is its owner's to free";
    EXPECT_EQ(CountClipboardFormats(), 0);
    CloseClipboard();
    // The clipboard left this block alone, so the test has to free it.
    GlobalFree(HGLOBAL(priv.value()));
}

TEST_F(ClipboardTest, FormatsAreEnumeratedInTheOrderTheyWereSet) {
    UINT custom = RegisterClipboardFormat("Kx Custom");
    ASSERT_TRUE(OpenClipboard(window()));
    EmptyClipboard();
    SetClipboardData(custom, text_block("c"));
    SetClipboardData(CF_TEXT, text_block("t"));
    SetClipboardData(CF_OEMTEXT, text_block("o"));
    std::vector<UINT> seen;
    // The walk starts with 0 and passes each format back to get the one after it; 0 ends it. The
    // clipboard must stay open meanwhile.
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        seen.push_back(f);
    EXPECT_EQ(seen, (std::vector<UINT>{custom, CF_TEXT, CF_OEMTEXT}));
    EXPECT_EQ(EnumClipboardFormats(CF_BITMAP), 0u) << "a format it does not hold ends the walk";
    // The list's order decides, not the order of setting: CF_BITMAP is not held, so CF_OEMTEXT
    // wins over CF_TEXT although that was set earlier.
    UINT wanted[] = {CF_BITMAP, CF_OEMTEXT, CF_TEXT};
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 3), CF_OEMTEXT);
    // A count of 1 leaves CF_BITMAP as the sole candidate. -1 means that data is there but in none
    // of the wanted formats, while 0 below means an empty clipboard.
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 1), -1);
    EmptyClipboard();
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 3), 0);
    CloseClipboard();
}

TEST_F(ClipboardTest, PromisedDataIsRenderedByTheOwnerOnDemand) {
    HWND owner = window(), reader = window();
    answers[owner.value()] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        // The owner sets the data without opening the clipboard, because the reader has it open
        // while this message is sent. Requests for other formats go unanswered.
        if (m == WM_RENDERFORMAT && wp == CF_TEXT)
            SetClipboardData(CF_TEXT, text_block("rendered"));
        return std::nullopt;
    };
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A null handle is a promise: the format counts as available, and its data is asked for when
    // somebody reads it.
    SetClipboardData(CF_TEXT, HANDLE());
    SetClipboardData(CF_OEMTEXT, HANDLE());
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    ASSERT_TRUE(OpenClipboard(reader));
    clear_log();
    EXPECT_EQ(text_of(GetClipboardData(CF_TEXT)), "rendered");
    EXPECT_EQ(GetClipboardData(CF_OEMTEXT), HANDLE()) << "the owner did not keep that promise";
    // One request for each of the two formats read. The rendered text is then kept, so reading it
    // again sends no third.
    EXPECT_EQ(logged(owner, WM_RENDERFORMAT).size(), 2u);
    EXPECT_EQ(text_of(GetClipboardData(CF_TEXT)), "rendered");
    EXPECT_EQ(logged(owner, WM_RENDERFORMAT).size(), 2u) << "rendered once";
    CloseClipboard();
}

TEST_F(ClipboardTest, AnOwnerRendersItsPromisesBeforeItIsDestroyed) {
    HWND owner = window();
    answers[owner.value()] = [](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_RENDERALLFORMATS) {
            // Here nobody has the clipboard open, so the owner opens it itself, unlike when it
            // renders a single format. It does not empty it, which would throw its own promises
            // away.
            OpenClipboard(w);
            SetClipboardData(CF_TEXT, text_block("all"));
            CloseClipboard();
        }
        return std::nullopt;
    };
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, HANDLE());
    // The handler does not render this format, so it stands for a promise that is still open when
    // the owner goes.
    SetClipboardData(CF_OEMTEXT, HANDLE());
    CloseClipboard();
    // The window is asked for its data while it still exists; afterwards nobody could keep the
    // promises.
    DestroyWindow(owner);
    EXPECT_EQ(GetClipboardOwner(), HWND());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OEMTEXT)) << "a promise not kept is dropped";
    ASSERT_TRUE(OpenClipboard(HWND()));
    EXPECT_EQ(text_of(GetClipboardData(CF_TEXT)), "all");
    CloseClipboard();
}

TEST_F(ClipboardTest, ViewersHearOfChangesWhenTheClipboardCloses) {
    HWND first = window(), second = window();
    // The return value is the next window in the chain, null here because there was no viewer
    // before.
    EXPECT_EQ(SetClipboardViewer(first), HWND());
    HWND next = SetClipboardViewer(second);
    EXPECT_EQ(next, first) << "the new viewer must pass messages on to the old one";
    EXPECT_EQ(GetClipboardViewer(), second);
    EXPECT_EQ(messages_of(second, {WM_DRAWCLIPBOARD}).size(), 1u) << "a new viewer draws at once";

    clear_log();
    ASSERT_TRUE(OpenClipboard(first));
    // Opened and closed without a change, so the viewers have nothing to redraw.
    CloseClipboard();
    EXPECT_TRUE(messages_of(second, {WM_DRAWCLIPBOARD}).empty()) << "nothing changed";
    ASSERT_TRUE(OpenClipboard(first));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, text_block("x"));
    EXPECT_TRUE(messages_of(second, {WM_DRAWCLIPBOARD}).empty()) << "not before it closes";
    CloseClipboard();
    // Emptying and setting were two changes, but the close reports them with one message.
    EXPECT_EQ(messages_of(second, {WM_DRAWCLIPBOARD}).size(), 1u);

    clear_log();
    // Windows knows just the head of the chain. To take out a window further along it sends the
    // head the window that leaves, in wParam, and the one after it, in the low word of lParam,
    // which is null here.
    ChangeClipboardChain(first, HWND());
    auto changes = logged(second, WM_CHANGECBCHAIN);
    ASSERT_EQ(changes.size(), 1u) << "the first viewer is told, to pass it on";
    EXPECT_EQ(changes[0].wParam, first.value());
    EXPECT_EQ(LOWORD(changes[0].lParam), 0);
    // The window that leaves is the head itself, so no message is needed: the window named as its
    // next takes its place.
    ChangeClipboardChain(second, first);
    EXPECT_EQ(GetClipboardViewer(), first) << "the first viewer left: the next one is first";
}

} // namespace
} // namespace wintest
