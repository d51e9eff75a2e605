// Timers on the virtual clock: when their ticks come, in which order with other messages, and in
// the modal loops of message boxes and menus.
#include "window_log.h"

namespace wintest {
namespace {

struct Call {
    HWND window;
    UINT message;
    UINT id;
};
// A timer procedure gets no pointer of the caller's, so its calls are collected in a variable
// outside the fixture.
std::vector<Call> procedure_calls;

void CALLBACK record_tick(HWND window, UINT message, UINT id, DWORD) {
    procedure_calls.push_back({window, message, id});
}

class TimerTest : public WindowTest {
protected:
    // The list outlives each test, so it is emptied before the next one starts.
    void SetUp() override {
        WindowTest::SetUp();
        procedure_calls.clear();
    }
    // However long the step, a timer gives at most one tick for it, since missed ticks aren't made
    // up for. Tests that want two ticks call this twice.
    void pass(DWORD milliseconds) {
        session().advance_clock(milliseconds);
        kxhost::settle();
    }
    // For WM_TIMER the wParam is the timer's identifier; the identifiers come in the order of
    // arrival.
    std::vector<WPARAM> ticks(HWND w) const {
        std::vector<WPARAM> ids;
        for (const Logged& l : logged(w, WM_TIMER))
            ids.push_back(l.wParam);
        return ids;
    }
};

TEST_F(TimerTest, TicksComeOnTheClockOneAtATimeWithoutMakingUpForLostOnes) {
    HWND w = create(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    EXPECT_EQ(SetTimer(w, 5, 100, nullptr), 5u);
    pass(99);
    EXPECT_TRUE(ticks(w).empty());
    pass(1);
    EXPECT_EQ(ticks(w), std::vector<WPARAM>{5});
    EXPECT_EQ(logged(w, WM_TIMER).at(0).lParam, 0) << "no procedure";
    // Ten intervals pass in one step and add a single tick, which makes two in all.
    pass(1000);
    EXPECT_EQ(ticks(w).size(), 2u) << "a busy second gives one tick";
    // Setting the timer again starts its interval anew: nothing comes after 100 milliseconds, and
    // the tick comes after 100 + 200 = 300.
    EXPECT_EQ(SetTimer(w, 5, 300, nullptr), 5u) << "the same timer, with another interval";
    pass(100);
    EXPECT_EQ(ticks(w).size(), 2u);
    pass(200);
    EXPECT_EQ(ticks(w).size(), 3u);
    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_FALSE(KillTimer(w, 5));
    pass(1000);
    EXPECT_EQ(ticks(w).size(), 3u);
}

TEST_F(TimerTest, ATickWaitsUntilNothingElseDoes) {
    HWND w = create(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    kxhost::settle();
    SetTimer(w, 1, 10, nullptr);
    // The tick is due before anything is posted, so coming last shows its low rank and not its
    // time. The paint likewise waits for the message posted after the invalidation.
    session().advance_clock(10);
    PostMessage(w, WM_USER, 0, 0);
    InvalidateRect(w, nullptr, FALSE);
    PostMessage(w, WM_USER + 1, 0, 0);
    clear_log();
    kxhost::settle();
    EXPECT_EQ(messages_of(w, {WM_USER, WM_USER + 1, WM_PAINT, WM_TIMER}),
              (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT, WM_TIMER}));
}

TEST_F(TimerTest, WindowlessTimersTakeAnIdentifierOfTheSystemsAndTheirProcedure) {
    // Without a window the identifier passed in is ignored, so the second call makes another timer
    // and doesn't change the first. Only the returned values can stop them.
    UINT id = SetTimer(HWND(), 77, 50, &record_tick);
    ASSERT_NE(id, 0u);
    EXPECT_NE(id, 77u) << "the system's identifier";
    UINT other = SetTimer(HWND(), 77, 50, &record_tick);
    EXPECT_NE(other, id);
    pass(50);
    ASSERT_EQ(procedure_calls.size(), 2u);
    EXPECT_EQ(procedure_calls[0].window, HWND());
    EXPECT_EQ(procedure_calls[0].message, UINT(WM_TIMER));
    EXPECT_FALSE(KillTimer(HWND(), 77));
    EXPECT_TRUE(KillTimer(HWND(), id));
    EXPECT_TRUE(KillTimer(HWND(), other));
    pass(50);
    EXPECT_EQ(procedure_calls.size(), 2u);
}

TEST_F(TimerTest, AForgedTickIsNoCallToAProcedure) {
    HWND w = create(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    // The lParam carries the address of a procedure that no timer was set with. It must not be
    // called, and the message goes to the window like any other.
    PostMessage(w, WM_TIMER, 9, reinterpret_cast<LPARAM>(&record_tick));
    kxhost::settle();
    EXPECT_TRUE(procedure_calls.empty());
    EXPECT_EQ(ticks(w), std::vector<WPARAM>{9}) << "the window has it";
}

TEST_F(TimerTest, TheSessionsLimitRefusesTimersUntilOneIsFree) {
    HWND w = create(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    // Timers with and without a window count against the same limit, so the next two calls use it
    // up.
    session().set_timer_limit(2);
    EXPECT_TRUE(SetTimer(w, 1, 10, nullptr));
    EXPECT_TRUE(SetTimer(HWND(), 0, 10, &record_tick));
    EXPECT_EQ(SetTimer(w, 2, 10, nullptr), 0u);
    EXPECT_TRUE(SetTimer(w, 1, 20, nullptr)) << "changing a timer takes none more";
    KillTimer(w, 1);
    EXPECT_TRUE(SetTimer(w, 2, 10, nullptr));
    // Frees the place of timer 2; the windowless timer still holds the other one.
    DestroyWindow(w);
    EXPECT_TRUE(SetTimer(HWND(), 0, 10, &record_tick)) << "a window takes its timers with it";
}

TEST_F(TimerTest, TicksFlowInsideAMessageBoxAndAnOpenMenu) {
    HWND w = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "&One");
    AppendMenu(bar, MF_POPUP, popup.value(), "&Menu");
    SetMenu(w, bar);
    SetTimer(w, 3, 100, nullptr);
    kxhost::settle();
    // Alt selects the menu bar and Down opens the popup, so the time below passes inside the
    // menu's own loop.
    kxhost::tap_key(VK_MENU);
    kxhost::tap_key(VK_DOWN);
    pass(100);
    pass(100);
    EXPECT_EQ(ticks(w).size(), 2u) << "inside the menu's loop";
    // The first Escape closes the popup and the second leaves the bar.
    kxhost::tap_key(VK_ESCAPE);
    kxhost::tap_key(VK_ESCAPE);

    // With boxes shown, MessageBox stays in its loop until a key answers it.
    kxhost::show_message_boxes(true);
    answers[w.value()] = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            MessageBox(hwnd, "Waiting", "Box", MB_OK);
        return std::nullopt;
    };
    // Posted and not sent, so that the test can go on to pass time and press Enter while the
    // window is still inside its handler.
    PostMessage(w, WM_USER, 0, 0);
    kxhost::settle();
    pass(100);
    pass(100);
    // Two from the menu and two from the box.
    EXPECT_EQ(ticks(w).size(), 4u) << "inside the box's loop";
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(session().message_boxes().back().text, "Waiting");
    EXPECT_EQ(logged(w, WM_TIMER).back().task, GetWindowTask(w)) << "in the window's task";
}

} // namespace
} // namespace wintest
