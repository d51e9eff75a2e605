// The message queue of a task: posting, peeking, filters, quit, translation and dispatch.
#include "session_fixture.h"

#include <windows.h>

#include <vector>

namespace {

// Filled by recording_proc and read by the tests. It outlives a single test, so SetUp empties it.
std::vector<unsigned> received;

// The number is stored before DefWindowProc runs, so messages sent from within it land later in
// the list. A WM_CHAR adds a second entry, 0x10000 plus the character, which no 16-bit message
// number can equal: 'q' (0x71) gives 0x10071.
LRESULT CALLBACK recording_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back(message);
    if (message == WM_CHAR)
        received.push_back(0x10000 + wParam);
    return DefWindowProc(window, message, wParam, lParam);
}

class QueueTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        received.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = &recording_proc;
        wc.hInstance = session().host_instance();
        wc.lpszClassName = "Recorder";
        ASSERT_TRUE(RegisterClass(&wc));
        a = CreateWindow("Recorder", "A", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), wc.hInstance, nullptr);
        b = CreateWindow("Recorder", "B", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), wc.hInstance, nullptr);
        ASSERT_TRUE(a && b);
        // Creating a and b has filled the list through recording_proc. Without this second
        // clearing, tests that compare the whole list would see those messages first.
        received.clear();
    }
    HWND a, b;
};

TEST_F(QueueTest, CreationSendsTheCreationMessagesInOrder) {
    received.clear();
    HWND c = CreateWindow("Recorder", "C", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), session().host_instance(),
                          nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(received, (std::vector<unsigned>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                               WM_MOVE}));
    char title[8];
    // The count leaves out the terminating null, so a title of one letter gives 1.
    EXPECT_EQ(GetWindowText(c, title, sizeof title), 1);
    EXPECT_STREQ(title, "C");
}

// Three messages wait: a+1, b+2, a+3. The first peek leaves a+1 in place, the window filter then
// takes b+2 past it, and the range filter takes a+3, so only a+1 is left for GetMessage.
TEST_F(QueueTest, PeekHonoursRemovalRangesAndWindowFilters) {
    PostMessage(a, WM_USER + 1, 1, 0);
    PostMessage(b, WM_USER + 2, 2, 0);
    PostMessage(a, WM_USER + 3, 3, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, QuitComesAfterPostedMessagesAndPassesWindowFilters) {
    // Quit is asked for before the post, yet the posted message must come out first.
    PostQuitMessage(9);
    PostMessage(a, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    // The filter names b, to which nothing was posted. WM_QUIT still gets through, and GetMessage
    // returns 0 for it with the exit code in wParam.
    EXPECT_FALSE(GetMessage(&msg, b, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 9);
    EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) << "the quit message is retrieved once";
}

TEST_F(QueueTest, TranslateMessageQueuesTheCharacterNext) {
    MSG key{};
    key.hwnd = a;
    key.message = WM_KEYDOWN;
    key.wParam = 'Q';
    // Posted before the translation, so getting WM_CHAR first shows that the character goes ahead
    // of messages already waiting.
    PostMessage(a, WM_USER, 0, 0);
    EXPECT_TRUE(TranslateMessage(&key));
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_CHAR);
    // The key code is the capital 'Q'; with no shift key down the character is the small letter.
    EXPECT_EQ(msg.wParam, 'q');
    DispatchMessage(&msg);
    EXPECT_EQ(received, (std::vector<unsigned>{WM_CHAR, 0x10000 + 'q'}));

    // A function key has no character, so there is nothing to translate.
    key.wParam = VK_F1;
    EXPECT_FALSE(TranslateMessage(&key));
}

TEST_F(QueueTest, DestroyWindowSendsDestroyBeforeChildrenAndNcDestroyAfter) {
    // For a WS_CHILD window the menu argument carries the child's identifier, read back below as
    // GWW_ID.
    HWND child = CreateWindow("Recorder", "", WS_CHILD, 0, 0, 5, 5, a, HMENU(7), session().host_instance(), nullptr);
    ASSERT_TRUE(child);
    EXPECT_EQ(GetParent(child), a);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 7);
    received.clear();
    EXPECT_TRUE(DestroyWindow(a));
    // One parent and one child give two messages of each kind, and both WM_DESTROY come before the
    // first WM_NCDESTROY.
    EXPECT_EQ(received, (std::vector<unsigned>{WM_DESTROY, WM_DESTROY, WM_NCDESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(a));
}

TEST_F(QueueTest, PropertiesHoldSixteenBitValuesByCaseInsensitiveName) {
    EXPECT_TRUE(SetProp(a, "KxWinObjSeg", HANDLE(0x1234)));
    EXPECT_EQ(GetProp(a, "KXWINOBJSEG"), HANDLE(0x1234));
    EXPECT_FALSE(GetProp(b, "KxWinObjSeg"));
    EXPECT_EQ(RemoveProp(a, "kxwinobjseg"), HANDLE(0x1234));
    EXPECT_FALSE(GetProp(a, "KxWinObjSeg"));
}

TEST_F(QueueTest, SubclassingThroughTheWindowLong) {
    // Static, so that the lambda can use it without a capture; a lambda with captures would not
    // convert to a WNDPROC.
    static LONG original;
    WNDPROC subclass = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER)
            return 42;
        return CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<std::intptr_t>(original)), w, m, wp, lp);
    };
    SetWindowProc(b, subclass);
    // Window b only serves to turn the lambda into a LONG. Installing that on a returns the
    // procedure a had before, which the lambda calls for everything but WM_USER.
    original = SetWindowLong(a, GWL_WNDPROC, GetWindowLong(b, GWL_WNDPROC));
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 42);
    SendMessage(a, WM_USER + 5, 0, 0);
    EXPECT_EQ(received, (std::vector<unsigned>{WM_USER + 5})) << "the original procedure still gets the rest";
}

} // namespace
