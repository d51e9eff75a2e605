// The mouse through the system queue: the window under it or the capture, client and
// non-client messages, double clicks by the session clock, activation by a click.
#include "window_log.h"

namespace wintest {
namespace {

// Sends mouse input from the host and checks in the message log which window got what, in which
// order and with which coordinates. A typical test creates its windows, clears the log to drop the
// messages of their creation, acts, and compares what was logged since. Where a window must reply
// in its own way, the test stores a handler in answers under the window's handle, and nullopt from
// that handler leaves the message to the usual handling. Button state, capture, active window and
// session clock carry over from one step to the next, so the order of the calls matters.
class MouseTest : public WindowTest {
protected:
    // A frameless popup at (100, 100): client (x, y) is screen (100 + x, 100 + y).
    HWND target(const char* window_class = "Logger") {
        return create(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300}, HWND(), "", 0, window_class);
    }
    // Leaves out moves, hit tests and cursor questions, so that a test can compare the bare
    // sequence of presses and releases.
    std::vector<UINT> buttons_of(HWND w) const {
        return messages_of(w, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                               WM_RBUTTONDBLCLK});
    }
};

TEST_F(MouseTest, AClickReachesTheWindowUnderItInClientCoordinates) {
    HWND w = target();
    // Settling first lets messages left from the creation arrive before the log is cleared,
    // otherwise they would show up in the exact list below.
    kxhost::settle();
    clear_log();
    kxhost::click_at(110, 130);
    // Three rounds, for the move, the press and the release; in each the window is asked for the
    // hit code, then for the cursor, and then gets the message itself.
    EXPECT_EQ(messages_of(w),
              (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCHITTEST, WM_SETCURSOR,
                                 WM_LBUTTONDOWN, WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONUP}));
    auto down = logged(w, WM_LBUTTONDOWN).at(0);
    EXPECT_EQ(x_of(down.lParam), 10);
    EXPECT_EQ(y_of(down.lParam), 30);
    // The flags give the state after the event: the left button is down in the press and no longer
    // in the release.
    EXPECT_EQ(down.wParam, MK_LBUTTON);
    EXPECT_EQ(logged(w, WM_LBUTTONUP).at(0).wParam, 0);
    // Index 1 is the cursor question of the press, since index 0 belongs to the move before it.
    auto cursor = logged(w, WM_SETCURSOR).at(1);
    EXPECT_EQ(cursor.wParam, w.value());
    EXPECT_EQ(LOWORD(cursor.lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(cursor.lParam), WM_LBUTTONDOWN);
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 110);
    EXPECT_EQ(at.y, 130);
}

TEST_F(MouseTest, ShiftAndControlShowInTheMouseFlags) {
    HWND w = target();
    kxhost::move_mouse(150, 150);
    kxhost::press_key(VK_SHIFT);
    kxhost::press_key(VK_CONTROL);
    clear_log();
    kxhost::press_button(kxhost::MouseButton::right);
    // Both keys go up before the button does, so the release must carry no flags; they are those
    // of each event and not kept from the press.
    kxhost::release_key(VK_CONTROL);
    kxhost::release_key(VK_SHIFT);
    kxhost::release_button(kxhost::MouseButton::right);
    EXPECT_EQ(logged(w, WM_RBUTTONDOWN).at(0).wParam, MK_RBUTTON | MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(logged(w, WM_RBUTTONUP).at(0).wParam, 0);
}

// One pair of clicks: the second comes after the pause, moved sideways by the nudge, on a window
// of the named class.
struct DoubleClickCase {
    const char* name;
    const char* window_class;
    DWORD pause; // milliseconds between the clicks
    int nudge;   // how far the second click lies from the first
    bool doubled;
};

class DoubleClickTest : public MouseTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, TwoClicksMakeADoubleClickOnlyCloseInTimeAndPlace) {
    const DoubleClickCase& c = GetParam();
    HWND w = target(c.window_class);
    kxhost::click_at(150, 150);
    // Session time passes only by this call, so a pause of 500 or 501 is exact and does not depend
    // on how fast the test runs.
    session().advance_clock(c.pause);
    kxhost::click_at(150 + c.nudge, 150);
    // Only the second press changes its message; the release after it is an ordinary one in both
    // outcomes.
    std::vector<UINT> expected =
        c.doubled ? std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}
                  : std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(buttons_of(w), expected);
}

// The limits belong to the double click: 500 milliseconds and 2 pixels still count, 501 or 3 do
// not. The last case has no pause and no distance, so only the window class can prevent the double
// click.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest,
                         ::testing::Values(DoubleClickCase{"quick", "Clicker", 100, 0, true},
                                           DoubleClickCase{"at_the_limit", "Clicker", 500, 2, true},
                                           DoubleClickCase{"too_slow", "Clicker", 501, 0, false},
                                           DoubleClickCase{"too_far", "Clicker", 0, 3, false},
                                           DoubleClickCase{"class_without_double_clicks", "Logger", 0, 0,
                                                           false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, AThirdClickStartsAgain) {
    HWND w = target("Clicker");
    kxhost::double_click_at(150, 150);
    // This click is as near as the two before it and no time is added, yet it counts as a first
    // click, because a finished double click cannot also begin the next.
    kxhost::click_at(150, 150);
    EXPECT_EQ(buttons_of(w), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                                WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(MouseTest, TheCaptureTakesTheMouseWhereverItIs) {
    HWND w = target();
    HWND other = create(WS_POPUP | WS_VISIBLE, {400, 100, 500, 200});
    kxhost::move_mouse(150, 150);
    kxhost::press_button();
    SetCapture(w);
    EXPECT_EQ(GetCapture(), w);
    clear_log();
    // The point lies inside the other window, which would get the move if there were no capture.
    kxhost::move_mouse(450, 150);
    kxhost::release_button();
    EXPECT_TRUE(messages_of(other).empty());
    auto up = logged(w, WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    // Screen x 450 less the window's left edge at 100 gives 350, although the client area is only
    // 200 wide.
    EXPECT_EQ(x_of(up[0].lParam), 350) << "client coordinates, beyond the client area";
    EXPECT_TRUE(logged(w, WM_SETCURSOR).empty()) << "no cursor is asked for under the capture";
    ReleaseCapture();
    clear_log();
    // One pixel further is enough to cause a new move, which goes to the window under the mouse
    // now that the capture is released.
    kxhost::move_mouse(451, 150);
    EXPECT_EQ(messages_of(other, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(MouseTest, TransparentAndDisabledChildrenLetTheMouseThrough) {
    HWND parent = target();
    HWND transparent = create(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent);
    // HTTRANSPARENT tells the system to look for another window beneath this one; here that is the
    // parent.
    answers[transparent.value()] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCHITTEST)
            return HTTRANSPARENT;
        return std::nullopt;
    };
    HWND disabled = create(WS_CHILD | WS_VISIBLE | WS_DISABLED, {60, 0, 110, 50}, parent);
    kxhost::settle();
    clear_log();
    // In the parent's client area the clicks fall at (10, 10), on the transparent child, and at
    // (70, 10), on the disabled one.
    kxhost::click_at(110, 110);
    kxhost::click_at(170, 110);
    EXPECT_EQ(buttons_of(parent),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(buttons_of(transparent).empty());
    // A disabled child is not even asked for a hit code, so its whole log is empty; the
    // transparent one is asked, so only its button messages are checked.
    EXPECT_TRUE(messages_of(disabled).empty());
}

TEST_F(MouseTest, ATransparentWindowPassesTheMouseToTheSiblingBeneath) {
    HWND parent = target();
    HWND transparent = create(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent);
    HWND beneath = create(WS_CHILD | WS_VISIBLE, {20, 20, 80, 80}, parent); // lower in the z-order
    answers[transparent.value()] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The first arm is wrapped in an optional because an integer and nullopt have no common
        // type for the conditional.
        return m == WM_NCHITTEST ? std::optional<LRESULT>(HTTRANSPARENT) : std::nullopt;
    };
    kxhost::settle();
    clear_log();
    // In the parent this is (30, 30), inside both children; the next click at (10, 10) misses the
    // one beneath and falls through to the parent.
    kxhost::click_at(130, 130); // over both
    kxhost::click_at(110, 110); // over the transparent one only
    EXPECT_EQ(buttons_of(beneath), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(buttons_of(parent), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(buttons_of(transparent).empty());
}

TEST_F(MouseTest, ADisabledTopLevelWindowGetsOnlyTheErrorCursorQuestion) {
    HWND w = target();
    EnableWindow(w, FALSE);
    kxhost::settle();
    clear_log();
    kxhost::click_at(150, 150);
    // One cursor question each for the move, the press and the release, with no hit test and no
    // button message.
    EXPECT_EQ(messages_of(w), (std::vector<UINT>{WM_SETCURSOR, WM_SETCURSOR, WM_SETCURSOR}));
    auto press = logged(w, WM_SETCURSOR).at(1);
    // HTERROR is negative, while LOWORD gives an unsigned word, so the cast restores the sign
    // before comparing.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(press.lParam)), HTERROR);
    EXPECT_EQ(HIWORD(press.lParam), WM_LBUTTONDOWN);
}

TEST_F(MouseTest, AClickOnAnInactiveWindowAsksAndActivates) {
    HWND back = target();
    HWND front = create(WS_POPUP | WS_VISIBLE, {150, 150, 250, 250});
    ASSERT_EQ(GetActiveWindow(), front);
    clear_log();
    // The point is inside the back window but outside the front one, which starts at 150.
    kxhost::click_at(110, 110);
    EXPECT_EQ(GetActiveWindow(), back);
    // The window is asked before it is activated, and the press arrives only after the activation.
    EXPECT_EQ(messages_of(back, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_SETCURSOR,                                                // the move
                                 WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, //
                                 WM_SETCURSOR}));
    auto activate = logged(back, WM_ACTIVATE).at(0);
    EXPECT_EQ(activate.wParam, WA_CLICKACTIVE);
    // The low word names the window that loses the activation.
    EXPECT_EQ(LOWORD(activate.lParam), front.value());
    auto asked = logged(back, WM_MOUSEACTIVATE).at(0);
    EXPECT_EQ(asked.wParam, back.value());
    EXPECT_EQ(LOWORD(asked.lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(asked.lParam), WM_LBUTTONDOWN);
}

TEST_F(MouseTest, MouseActivateDecidesWhetherTheClickCountsAndActivates) {
    struct Case {
        LRESULT answer;
        bool activated;
        bool delivered;
    };
    // Activation and delivery are independent: MA_ACTIVATEANDEAT activates but drops the press,
    // while MA_NOACTIVATE delivers the press and leaves the front window active.
    for (Case c : {Case{MA_ACTIVATE, true, true}, Case{MA_ACTIVATEANDEAT, true, false},
                   Case{MA_NOACTIVATE, false, true}}) {
        HWND back = target();
        HWND front = create(WS_POPUP | WS_VISIBLE, {150, 150, 250, 250});
        // Static, so that the lambda can read it without a capture; it is assigned separately
        // because a static initialiser would run only in the first pass.
        static LRESULT answer;
        answer = c.answer;
        answers[back.value()] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_MOUSEACTIVATE)
                return answer;
            return std::nullopt;
        };
        clear_log();
        kxhost::click_at(110, 110);
        EXPECT_EQ(GetActiveWindow() == back, c.activated) << c.answer;
        EXPECT_EQ(logged(back, WM_LBUTTONDOWN).size(), c.delivered ? 1u : 0u) << c.answer;
        // Both windows go, so that the next pass starts with its own pair and its own front window
        // active.
        DestroyWindow(front);
        DestroyWindow(back);
    }
}

TEST_F(MouseTest, TheFrameGetsNonClientMessagesWithTheHitCode) {
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 300});
    answers[w.value()] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering the press here keeps it from the default procedure, whose move loop would
        // otherwise take the mouse; the release then reaches the window as WM_NCLBUTTONUP.
        if (m == WM_NCLBUTTONDOWN)
            return 0; // no move loop
        return std::nullopt;
    };
    clear_log();
    kxhost::click_at(200, 110);
    auto down = logged(w, WM_NCLBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].wParam, HTCAPTION);
    EXPECT_EQ(x_of(down[0].lParam), 200) << "screen coordinates";
    EXPECT_EQ(y_of(down[0].lParam), 110);
    EXPECT_EQ(logged(w, WM_NCLBUTTONUP).size(), 1u);
    EXPECT_TRUE(logged(w, WM_LBUTTONDOWN).empty());
}

TEST_F(MouseTest, SetCursorPosMovesTheMouseThroughTheQueue) {
    HWND w = target();
    clear_log();
    SetCursorPos(120, 140);
    // The move waits in the queue until the program side runs, so the log is read only after
    // settling.
    kxhost::settle();
    auto moves = logged(w, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(x_of(moves[0].lParam), 20);
    EXPECT_EQ(kxhost::mouse_position().y, 140);
}

TEST_F(MouseTest, MovesThatNobodyTookYetMergeIntoOne) {
    HWND w = target();
    kxhost::settle();
    clear_log();
    // Nothing runs between the three calls, so a single move is delivered, with the last position:
    // 130 - 100 = 30.
    SetCursorPos(110, 110);
    SetCursorPos(120, 120);
    SetCursorPos(130, 130);
    kxhost::settle();
    auto moves = logged(w, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(x_of(moves[0].lParam), 30);
}

} // namespace
} // namespace wintest
