// Focus and activation: the messages and their order, within one task and across tasks.
#include "window_log.h"

namespace wintest {
namespace {

// The log is reduced to five kinds of message, so that the order of focus and activation can be
// compared without painting or positioning messages in between.
class FocusTest : public WindowTest {
protected:
    // The window and message of each entry that concerns focus or activation, in order.
    std::vector<std::pair<HWND, UINT>> activation_log() const {
        std::vector<std::pair<HWND, UINT>> result;
        for (const Logged& l : log)
            if (l.message == WM_ACTIVATEAPP || l.message == WM_NCACTIVATE || l.message == WM_ACTIVATE ||
                l.message == WM_SETFOCUS || l.message == WM_KILLFOCUS)
                result.emplace_back(l.window, l.message);
        return result;
    }
};

TEST_F(FocusTest, SetFocusTellsTheOldWindowFirstAndNamesEachTheOther) {
    HWND main = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND a = create(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, main);
    HWND b = create(WS_CHILD | WS_VISIBLE, {60, 10, 100, 50}, main);
    // SetFocus returns the window that had the focus; main got it when it was shown and became
    // active.
    EXPECT_EQ(SetFocus(a), main);
    clear_log();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(activation_log(), (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    // The window losing the focus is told who gets it, and the one gaining it who had it, both in
    // wParam.
    EXPECT_EQ(logged(a, WM_KILLFOCUS).at(0).wParam, b.value());
    EXPECT_EQ(logged(b, WM_SETFOCUS).at(0).wParam, a.value());
    clear_log();
    EXPECT_EQ(SetFocus(b), b);
    EXPECT_TRUE(log.empty()) << "nothing changes";
}

// Activation comes first and gives the focus to the activated window itself, so back gets
// WM_SETFOCUS and loses the focus again at once to its child. WM_ACTIVATEAPP is missing because
// both top windows belong to one task.
TEST_F(FocusTest, FocusOnAWindowOfAnInactiveWindowActivatesIt) {
    HWND back = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND child = create(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, back);
    HWND front = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 350, 350});
    clear_log();
    SetFocus(child);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(activation_log(), (std::vector<std::pair<HWND, UINT>>{{front, WM_NCACTIVATE},
                                                                    {front, WM_ACTIVATE},
                                                                    {back, WM_NCACTIVATE},
                                                                    {back, WM_ACTIVATE},
                                                                    {front, WM_KILLFOCUS},
                                                                    {back, WM_SETFOCUS},
                                                                    {back, WM_KILLFOCUS},
                                                                    {child, WM_SETFOCUS}}));
}

// The focus goes to the direct parent: hiding a gives it to main, but destroying b, a child of a,
// gives it to a and not to the top window.
TEST_F(FocusTest, AHiddenOrDestroyedChildGivesTheFocusToItsParent) {
    HWND main = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND a = create(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, main);
    HWND b = create(WS_CHILD | WS_VISIBLE, {60, 10, 100, 50}, a);
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetFocus(), main);
    // a has to be visible again before its child b can take part in the second half.
    ShowWindow(a, SW_SHOW);
    SetFocus(b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(FocusTest, ActivationPassesBetweenTasksWithActivateApp) {
    HWND mine = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    HWND theirs = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    HTASK program = GetWindowTask(theirs);
    // The program's window was created last and is active, which the expected order below depends
    // on.
    ASSERT_EQ(GetActiveWindow(), theirs);
    clear_log();
    // The point lies within mine, which spans 0 to 200, and outside theirs, which starts at column
    // 300.
    kxhost::click_at(100, 100);
    EXPECT_EQ(GetActiveWindow(), mine);
    EXPECT_EQ(GetFocus(), mine);
    // The old window is deactivated and its task told before the new task and window hear
    // anything; the focus moves only after activation is complete on both sides.
    EXPECT_EQ(activation_log(), (std::vector<std::pair<HWND, UINT>>{{theirs, WM_NCACTIVATE},
                                                                    {theirs, WM_ACTIVATE},
                                                                    {theirs, WM_ACTIVATEAPP},
                                                                    {mine, WM_ACTIVATEAPP},
                                                                    {mine, WM_NCACTIVATE},
                                                                    {mine, WM_ACTIVATE},
                                                                    {theirs, WM_KILLFOCUS},
                                                                    {mine, WM_SETFOCUS}}));
    // wParam says whether the task becomes active, and the low word of lParam names the task on
    // the other side of the change.
    auto left = logged(theirs, WM_ACTIVATEAPP).at(0);
    EXPECT_EQ(left.wParam, FALSE);
    EXPECT_EQ(LOWORD(left.lParam), GetCurrentTask().value()) << "names the task that becomes active";
    EXPECT_EQ(left.task, program) << "handled in the window's own task";
    auto came = logged(mine, WM_ACTIVATEAPP).at(0);
    EXPECT_EQ(came.wParam, TRUE);
    EXPECT_EQ(LOWORD(came.lParam), program.value());

    clear_log();
    kxhost::click_at(400, 100);
    EXPECT_EQ(GetActiveWindow(), theirs);
    // The click that activates a window is not swallowed: its button message still arrives,
    // handled in the program's task.
    EXPECT_EQ(logged(theirs, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(logged(theirs, WM_LBUTTONDOWN).at(0).task, program);
    EXPECT_EQ(logged(theirs, WM_ACTIVATEAPP).at(0).wParam, TRUE);
}

// The sender waits inside SendMessage, yet has to handle a message sent back to it, or the two
// tasks would wait for each other for good. 21 goes out, comes back to mine and is doubled to 42,
// and theirs adds 100, which gives 142.
TEST_F(FocusTest, MessagesSentBetweenTasksRunInTheReceiversTaskAndNest) {
    HWND mine = create(WS_POPUP, {0, 0, 10, 10});
    HWND theirs = create_in_program(WS_POPUP, {0, 0, 10, 10});
    // Static, so that the handler can read it without a capture.
    static HWND back_to;
    back_to = mine;
    answers[theirs.value()] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return 100 + SendMessage(back_to, WM_USER + 1, wp, 0); // a send back into the waiting task
        return std::nullopt;
    };
    answers[mine.value()] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER + 1)
            return InSendMessage() ? wp * 2 : -1;
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(theirs, WM_USER, 21, 0), 142);
    EXPECT_EQ(logged(theirs, WM_USER).at(0).task, GetWindowTask(theirs));
    EXPECT_EQ(logged(mine, WM_USER + 1).at(0).task, GetCurrentTask());
    // A posted message returns at once and is handled when the other task gets its turn, hence the
    // settle before the check.
    EXPECT_TRUE(PostMessage(theirs, WM_USER + 2, 0, 0));
    kxhost::settle();
    EXPECT_EQ(logged(theirs, WM_USER + 2).size(), 1u);
}

} // namespace
} // namespace wintest
