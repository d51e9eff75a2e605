// The readings of an event: buttons, positions, sizes and states, keys, focus, scrolling, commands.
#include "probe_window.h"

namespace {

using kxtest::FrameworkTest;

// Builds an event that belongs to no real window, so the readings can be tested from the message
// and its parameters alone. The tests that depend on orientation pass a window object.
KxEvent Event(UINT message, WPARAM wParam, LPARAM lParam = 0, KxWindow* window = nullptr) {
    return KxEvent(HWND(), window, static_cast<unsigned short>(message), wParam, lParam, nullptr);
}

TEST(EventTest, ButtonsComeFromTheMessageOrFromTheButtonBits) {
    struct Case {
        UINT message;
        WPARAM wParam;
        int left, right, middle, held;
    };
    // Button messages name their button themselves, so wParam is 0 and "held" stays 0. A mouse
    // move names none, so the MK_ bits decide, and several buttons can be down at once. A move
    // with just the Shift bit counts as no button.
    const Case cases[] = {
        {WM_LBUTTONDOWN, 0, 1, 0, 0, 0},        {WM_LBUTTONDBLCLK, 0, 1, 0, 0, 0},
        {WM_RBUTTONUP, 0, 0, 1, 0, 0},          {WM_MBUTTONDBLCLK, 0, 0, 0, 1, 0},
        {WM_MOUSEMOVE, MK_LBUTTON, 1, 0, 0, 1}, {WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON, 0, 1, 1, 1},
        {WM_MOUSEMOVE, MK_SHIFT, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const KxEvent e = Event(c.message, c.wParam);
        EXPECT_EQ(e.IsLeftButton(), c.left);
        EXPECT_EQ(e.IsRightButton(), c.right);
        EXPECT_EQ(e.IsMiddleButton(), c.middle);
        EXPECT_EQ(e.IsMouseButton(), c.held);
    }
    EXPECT_TRUE(Event(WM_MOUSEMOVE, MK_SHIFT).IsShiftButton());
    EXPECT_TRUE(Event(WM_MOUSEMOVE, MK_CONTROL).IsControlButton());
    EXPECT_FALSE(Event(WM_MOUSEMOVE, MK_SHIFT).IsControlButton());
}

TEST(EventTest, WordsOfTheLongParameter) {
    // WORD(-3) is 0xFFFD. Positions and sizes read the word as signed and give -3 again, whereas
    // GetRepeat reads the same word unsigned, as 65533.
    const KxEvent e = Event(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(WORD(-3), 40));
    EXPECT_TRUE(e.GetPos() == KxPosition(-3, 40));
    EXPECT_TRUE(e.GetSize() == KxSize(-3, 40));
    EXPECT_TRUE(e.IsMaximized());
    EXPECT_FALSE(e.IsMinimized());
    EXPECT_FALSE(e.IsRestored());
    EXPECT_EQ(e.GetRepeat(), WORD(-3));
    // The low word is signed here too: 0xFFF6 is 65526, and 65526 - 65536 = -10.
    EXPECT_EQ(Event(WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(0xFFF6, 0)).GetScrollPos(), -10);
    // The high word holds the handle of a scroll bar control. Zero means the window's own scroll
    // bar, which is why the child's handle in the next test gives the opposite answer.
    EXPECT_TRUE(Event(WM_VSCROLL, 0, MAKELPARAM(0, 0)).IsWindowScroll());
    EXPECT_TRUE(Event(WM_COMMAND, 9, MAKELPARAM(0, 0)).IsMenuItem());
    EXPECT_FALSE(Event(WM_COMMAND, 9, MAKELPARAM(0, 1)).IsMenuItem()) << "from an accelerator";
    EXPECT_EQ(Event(WM_COMMAND, 9, MAKELPARAM(0, 768)).GetSubType(), 768);
    EXPECT_EQ(Event(WM_COMMAND, 9).GetControlID(), 9);
    EXPECT_EQ(Event(WM_CHAR, 'x').GetChar(), 'x');
    EXPECT_TRUE(Event(WM_SYSCHAR, 'x').IsSystemKey());
    EXPECT_FALSE(Event(WM_CHAR, 'x').IsSystemKey());
    EXPECT_TRUE(Event(WM_QUERYENDSESSION, 0).IsWindowsEnd());
    EXPECT_TRUE(Event(WM_ACTIVATE, WA_CLICKACTIVE).IsActivated());
}

TEST_F(FrameworkTest, OriginsAndFocusReadTheWindow) {
    KxChildWindow up(1, frame.get(), app.get());
    up.SetFlags(KX_WIN_TOP_DOWN, 0);
    up.SetWindowRect(KxRectangle(0, 100, 50, 0));
    ASSERT_TRUE(up.Create(""));
    // The window is Y-up and 100 high, so y becomes 100 - 30 = 70. The frame, in the next line,
    // gets the same event back unconverted.
    EXPECT_TRUE(Event(WM_MOVE, 0, MAKELPARAM(10, 30), &up).GetOrigin() == KxPosition(10, 70));
    EXPECT_TRUE(Event(WM_MOVE, 0, MAKELPARAM(10, 30), frame.get()).GetOrigin() == KxPosition(10, 30));
    EXPECT_TRUE(Event(WM_VSCROLL, 0, MAKELPARAM(0, up.GetHandle().value())).IsWindowScroll() == 0);

    struct Case {
        UINT message;
        WORD code;
        int focused;
    };
    // For WM_COMMAND the notification code in the high word decides: 3 and 256 count as gaining
    // the focus, while 4, 5 and 512 do not.
    const Case cases[] = {{WM_SETFOCUS, 0, 1},  {WM_KILLFOCUS, 0, 0}, {WM_COMMAND, 3, 1},
                          {WM_COMMAND, 256, 1}, {WM_COMMAND, 4, 0},   {WM_COMMAND, 5, 0},
                          {WM_COMMAND, 512, 0}};
    for (const Case& c : cases) {
        KxEvent e = Event(c.message, 0, MAKELPARAM(0, c.code));
        EXPECT_EQ(e.IsFocused(), c.focused) << c.message << " " << c.code;
    }
    // No message of the table may bring up a box. The check stands before the WM_PAINT event,
    // which does.
    EXPECT_TRUE(boxes().empty());
    KxEvent other = Event(WM_PAINT, 0);
    EXPECT_EQ(other.IsFocused(), 0);
    EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{
                                  "KxEvent", "Attempt to use KxEvent::IsFocused in non-focus event."}));
}

} // namespace
