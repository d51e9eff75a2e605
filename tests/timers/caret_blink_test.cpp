// The caret blinks on the session clock while its task takes messages.
#include "window_log.h"

namespace wintest {
namespace {

class CaretBlinkTest : public WindowTest {
protected:
    // Advancing the clock only makes a blink due; it is carried out when settle lets the messages
    // be handled.
    void pass(DWORD milliseconds) {
        session().advance_clock(milliseconds);
        kxhost::settle();
    }
    // A white window at (0, 0) whose caret, 4 by 10, shows at (10, 10) of the client area.
    HWND with_caret() {
        // A popup without a frame at the screen's origin has client coordinates equal to the
        // screen's, so the caret covers the pixels 10 to 13 across and 10 to 19 down.
        HWND w = create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        kxhost::settle();
        CreateCaret(w, HBITMAP(), 4, 10);
        SetCaretPos(10, 10);
        ShowCaret(w);
        return w;
    }
    // The caret inverts what lies under it, and on the white window that gives black.
    bool caret_drawn_at(int x, int y) const { return pixel(x, y) == RGB(0, 0, 0); }
};

TEST_F(CaretBlinkTest, TheCaretBlinksEveryBlinkTime) {
    with_caret();
    EXPECT_TRUE(caret_drawn_at(11, 11));
    EXPECT_EQ(GetCaretBlinkTime(), 500u);
    // 499 + 1 reaches the blink time exactly: the caret stays for 500 milliseconds and is then
    // away for as long.
    pass(499);
    EXPECT_TRUE(caret_drawn_at(11, 11));
    pass(1);
    EXPECT_FALSE(caret_drawn_at(11, 11)) << "taken away";
    pass(500);
    EXPECT_TRUE(caret_drawn_at(11, 11)) << "and back";
}

TEST_F(CaretBlinkTest, MovingShowsTheCaretAtOnce) {
    with_caret();
    pass(500);
    ASSERT_FALSE(caret_drawn_at(11, 11));
    // Moved while it is blinked away, and checked without any time passing.
    SetCaretPos(30, 30);
    EXPECT_TRUE(caret_drawn_at(31, 31));
    EXPECT_FALSE(caret_drawn_at(11, 11));
}

TEST_F(CaretBlinkTest, ANewBlinkTimeChangesThePace) {
    with_caret();
    // Set after the caret was created, so the running blink has to take it over.
    SetCaretBlinkTime(200);
    pass(200);
    EXPECT_FALSE(caret_drawn_at(11, 11));
    pass(200);
    EXPECT_TRUE(caret_drawn_at(11, 11));
}

TEST_F(CaretBlinkTest, AHiddenCaretStaysAwayAndItsTimerIsNoApplicationsTimer) {
    HWND w = with_caret();
    // The caret is already blinking, so a limit of one would leave nothing for the window if the
    // blink counted.
    session().set_timer_limit(1);
    EXPECT_TRUE(SetTimer(w, 1, 1000, nullptr)) << "the caret's blinking takes no timer of the limit";
    HideCaret(w);
    pass(500);
    pass(500);
    EXPECT_FALSE(caret_drawn_at(11, 11));
    DestroyCaret();
    pass(500);
    EXPECT_FALSE(caret_drawn_at(11, 11));
}

} // namespace
} // namespace wintest
