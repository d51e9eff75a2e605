// ShowWindow with every show command; minimising, maximising and restoring with their size
// messages and placements.
#include "window_log.h"

namespace wintest {
namespace {

// One show command and the state that a hidden, inactive window must be in after it. A minimised
// window still counts as visible, so iconic comes together with visible.
struct ShowCase {
    int command;
    bool visible;
    bool iconic;
    bool zoomed;
    bool activated; // of a window that was not active
};

class ShowCommandTest : public WindowTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCommandTest, AHiddenWindowTakesTheStateOfTheCommand) {
    const ShowCase& c = GetParam();
    // Being visible, this window becomes the active one, and the hidden window made next leaves it
    // so. That gives the activation a place to stay when a command does not activate.
    HWND other = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    HWND w = create(WS_OVERLAPPEDWINDOW, {10, 10, 210, 160});
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_FALSE(ShowWindow(w, c.command)) << "it was hidden";
    // The Windows calls return a BOOL that is any nonzero value for true, so it is turned into a
    // bool before it is compared.
    EXPECT_EQ(IsWindowVisible(w) != 0, c.visible);
    EXPECT_EQ(IsIconic(w) != 0, c.iconic);
    EXPECT_EQ(IsZoomed(w) != 0, c.zoomed);
    EXPECT_EQ(GetActiveWindow() == w, c.activated);
}

// Several commands differ only in the activation. SW_SHOWMINIMIZED makes the icon active, while
// SW_MINIMIZE and SW_SHOWMINNOACTIVE show the same icon and leave the other window active. SW_SHOW
// and SW_SHOWNA differ in the same way.
INSTANTIATE_TEST_SUITE_P(EveryCommand, ShowCommandTest,
                         ::testing::Values(ShowCase{SW_HIDE, false, false, false, false},
                                           ShowCase{SW_SHOWNORMAL, true, false, false, true},
                                           ShowCase{SW_SHOWMINIMIZED, true, true, false, true},
                                           ShowCase{SW_SHOWMAXIMIZED, true, false, true, true},
                                           ShowCase{SW_SHOWNOACTIVATE, true, false, false, false},
                                           ShowCase{SW_SHOW, true, false, false, true},
                                           ShowCase{SW_MINIMIZE, true, true, false, false},
                                           ShowCase{SW_SHOWMINNOACTIVE, true, true, false, false},
                                           ShowCase{SW_SHOWNA, true, false, false, false},
                                           ShowCase{SW_RESTORE, true, false, false, true}));

class ShowTest : public WindowTest {};

TEST_F(ShowTest, TheResultIsTheVisibilityBefore) {
    HWND w = create(WS_OVERLAPPEDWINDOW, {10, 10, 210, 160});
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));
    // Four calls but two changes: the first SW_SHOW and the first SW_HIDE. The window was created
    // hidden, so its creation adds none.
    EXPECT_EQ(messages_of(w, {WM_SHOWWINDOW}).size(), 2u) << "only changes of visibility are told";
}

TEST_F(ShowTest, MinimiseMaximiseAndRestoreWithTheirSizeMessages) {
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
    RECT normal;
    GetWindowRect(w, &normal);
    // Drops the WM_SIZE and WM_GETMINMAXINFO of the creation, so that the counts below belong to
    // maximising.
    clear_log();

    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(w, &r);
    int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(r.left, -frame);
    EXPECT_EQ(r.top, -frame);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) + frame) << "the frame lies beyond the screen";
    auto sizes = logged(w, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The last WM_SIZE is taken, as the test does not fix how many are sent on the way.
    EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
    EXPECT_EQ(logged(w, WM_GETMINMAXINFO).size(), 1u);

    clear_log();
    ShowWindow(w, SW_MINIMIZE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYICON));
    // Written for whole numbers: the top may be no higher than one icon spacing above the bottom
    // edge of the screen.
    EXPECT_GT(r.top, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING) - 1)
        << "icons line up along the bottom of the screen";
    sizes = logged(w, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, SIZE_MINIMIZED);
    EXPECT_NE(GetFocus(), w) << "a minimised window keeps no focus";

    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(w, &placement));
    EXPECT_EQ(placement.showCmd, SW_SHOWMINIMIZED);
    // The flag is there because the window was maximised when it was minimised. The normal
    // rectangle is kept apart from both states, so it still has the left edge from before
    // maximising.
    EXPECT_EQ(placement.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(placement.rcNormalPosition.left, normal.left);

    // Restoring goes back one state at a time: the first call from icon to maximised, the second
    // from maximised to the normal rectangle.
    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(w)) << "a maximised window that was minimised comes back maximised";
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, normal.left);
    EXPECT_EQ(r.bottom, normal.bottom);
    // The log has not been cleared since before minimising, so it also holds the sizes of the icon
    // and of the return to maximised. Only the last entry belongs to this restore.
    EXPECT_EQ(logged(w, WM_SIZE).back().wParam, SIZE_RESTORED);
}

TEST_F(ShowTest, TwoIconsTakeTwoPlaces) {
    HWND a = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
    HWND b = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(b, SW_MINIMIZE);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    // The second icon takes the next place in the same row, one horizontal spacing to the right,
    // although both windows had the same rectangle.
    EXPECT_EQ(rb.left - ra.left, GetSystemMetrics(SM_CXICONSPACING));
    EXPECT_EQ(rb.top, ra.top);
}

TEST_F(ShowTest, MinimisingTheActiveWindowActivatesTheNext) {
    // Made first, so that the second window takes the activation from it and is the one to be
    // minimised.
    HWND below = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
    ASSERT_EQ(GetActiveWindow(), w);
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_EQ(GetActiveWindow(), below);
    EXPECT_EQ(GetFocus(), below);
}

TEST_F(ShowTest, HidingTheActiveWindowActivatesItsOwner) {
    HWND owner = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    // Made after the owner, so that choosing merely the latest other window would give this one.
    // The owner has to win because of the ownership.
    HWND unrelated = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 300, 200, 400});
    HWND popup = create(WS_POPUP | WS_CAPTION | WS_VISIBLE, {10, 20, 110, 120}, owner);
    ASSERT_EQ(GetActiveWindow(), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_NE(GetActiveWindow(), unrelated);
}

TEST_F(ShowTest, DisabledWindowsNeitherTakeTheFocusNorTheActivation) {
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
    HWND child = create(WS_CHILD | WS_VISIBLE, {5, 5, 50, 50}, w);
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    // EnableWindow returns whether the window was disabled before, not whether the call worked:
    // FALSE here, and TRUE when it is enabled again below.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_FALSE(GetFocus()) << "a window that is disabled loses the focus";
    // The refused SetFocus returns no window, which is also the earlier focus, as disabling the
    // child left the focus nowhere.
    EXPECT_FALSE(SetFocus(child));
    EXPECT_TRUE(EnableWindow(child, TRUE)) << "it was disabled";
    EXPECT_EQ(messages_of(child, {WM_ENABLE}).size(), 2u);
}

TEST_F(ShowTest, RedrawSwitchedOffHidesTheWindowQuietly) {
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
    // The test installs no answer for this message, so it goes on to DefWindowProc, which switches
    // the visibility off and on.
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(w));
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(w));
}

} // namespace
} // namespace wintest
