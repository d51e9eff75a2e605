// KxTimerDevice: the library's table of 16 timers shared by every application, the retry box when
// Windows refuses a timer, window and window-less ticks, one-shot timers.
#include "probe_window.h"

#include <kxhost_input.h>

namespace {

// A window-less timer that counts its ticks and whether it still ran at each.
class CountingTimer : public KxTimerDevice {
public:
    using KxTimerDevice::KxTimerDevice;
    int ticks = 0;
    // Holds what the last tick saw; a later tick overwrites it.
    bool runningAtTick = false;
    void TimerEvent() override {
        ++ticks;
        // Read inside the handler, because the state at the moment of the tick is what tells
        // repeating from one-shot: a window-less one-shot timer has already lost the flag here.
        runningAtTick = GetFlags() & KX_TIMER_RUNNING;
    }
};

// Records the timer object each tick arrives with and then lets KxMainWindow handle the event as
// usual, so the recording does not change how the tick is processed.
class TimerWindow : public kxtest::Probe<KxMainWindow> {
public:
    using Probe::Probe;
    // In order of arrival. The pointers are compared and not owned; the timers belong to the test.
    std::vector<KxTimerDevice*> ticks;
    LONG TimerEvent(KxEvent* e) override {
        ticks.push_back(e->GetTimer());
        return KxMainWindow::TimerEvent(e);
    }
};

class TimerDeviceTest : public kxtest::FrameworkTest {
protected:
    // Moving the clock makes timers due, and settling lets their ticks be handled. A test that
    // reads its counters after Pass therefore sees those ticks already counted.
    void Pass(DWORD milliseconds) {
        session().advance_clock(milliseconds);
        kxhost::settle();
    }
};

// A second application in a task of its own, holding eight running timers.
int PASCAL EightTimers(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    // The client count is taken before the application exists and given back after the inner scope
    // has closed, so the application and its timers are destroyed while the library still counts
    // this task.
    VexIncDLLRefCnt();
    int exitCode = 0;
    {
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<KxShowCommand>(showCmd),
                          _KxGetDS());
        // Declared after app and so destroyed before it; each timer was given a pointer to app.
        std::vector<std::unique_ptr<KxTimerDevice>> timers;
        for (int i = 0; i < 8; ++i) {
            timers.push_back(std::make_unique<KxTimerDevice>(0, &app));
            timers.back()->StartTimer(1000);
        }
        // Runs until DoEvent returns 0, which leaves the exit code in exitCode. Meanwhile the
        // eight timers stay alive and keep their entries.
        while (app.DoEvent(&exitCode)) {
        }
    }
    VexDecDLLRefCnt();
    return exitCode;
}

// Eight timers in another task and eight here fill the 16 entries, so the next one is refused
// although this application holds just eight itself.
TEST_F(TimerDeviceTest, TheSeventeenthTimerOfAnyApplicationsIsRefused) {
    session().register_program({.name = "EIGHT", .win_main = &EightTimers, .imports = {"KXCORE"}});
    ASSERT_TRUE(session().start("EIGHT"));
    // Lets the other task run far enough to start its timers; without this the table would still
    // have room for the seventeenth.
    kxhost::settle();
    std::vector<std::unique_ptr<KxTimerDevice>> mine;
    for (int i = 0; i < 8; ++i) {
        mine.push_back(std::make_unique<KxTimerDevice>(0, app.get()));
        EXPECT_EQ(mine.back()->StartTimer(500), 1) << i;
    }
    // From here on the list of boxes holds nothing but what the refused timer shows.
    session().clear_message_boxes();
    KxTimerDevice seventeenth(0, app.get());
    EXPECT_EQ(seventeenth.StartTimer(500), 0);
    EXPECT_EQ(boxes(), (std::vector<std::pair<std::string, std::string>>{
                           {app->GetName(), "Too many timers.  Only 16 allowed."}}));
    // Destroying a running timer gives back its table entry without a call to StopTimer, and the
    // same refused object can then be started.
    mine.pop_back();
    EXPECT_EQ(seventeenth.StartTimer(500), 1) << "a free entry again";
}

TEST_F(TimerDeviceTest, WhenWindowsRefusesTheRetryBoxTriesAgain) {
    // One timer for the whole system: the second is refused by Windows while the table of 16 still
    // has room, which leads to a different box from the full table.
    session().set_timer_limit(1);
    KxTimerDevice first(0, app.get());
    ASSERT_EQ(first.StartTimer(100), 1);
    KxTimerDevice second(0, app.get());
    session().set_message_box_handler([&](const kxhost::MessageBoxRecord&) {
        // Runs inside second.StartTimer, which is waiting for the answer, so the retry finds the
        // one timer free.
        first.StopTimer(); // a timer comes free while the box is up
        return IDRETRY;
    });
    EXPECT_EQ(second.StartTimer(100), 1);
    const auto& shown = session().message_boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Too many clocks or timers!");
    EXPECT_EQ(shown[0].caption, app->GetName()) << "the module's caption";
    EXPECT_EQ(shown[0].style, 0x0035u);

    // The handler must go before answers are queued. At this point second holds the single timer,
    // so first cannot get one.
    session().set_message_box_handler(nullptr);
    // The retry fails and brings up another box, and the cancel ends the attempt with 0. With the
    // one box from before that makes three.
    session().queue_message_box_answers({IDRETRY, IDCANCEL});
    EXPECT_EQ(first.StartTimer(100), 0) << "cancelled after a retry that failed";
    EXPECT_EQ(session().message_boxes().size(), 3u);
    first.SetFlags(KX_TIMER_NO_RETRY, 1);
    EXPECT_EQ(first.StartTimer(100), 0);
    EXPECT_EQ(session().message_boxes().size(), 3u) << "no box";
}

TEST_F(TimerDeviceTest, WindowlessTimersTickInTheirOwnTimerEvent) {
    CountingTimer repeating(0, app.get());
    // The 1 makes it a one-shot timer; repeating passes 0.
    CountingTimer once(1, app.get());
    ASSERT_EQ(repeating.StartTimer(100), 1);
    ASSERT_EQ(once.StartTimer(100), 1);
    EXPECT_NE(once.GetDC().value(), repeating.GetDC().value()) << "the identifiers Windows gave them";
    Pass(100);
    Pass(100);
    EXPECT_EQ(repeating.ticks, 2);
    EXPECT_TRUE(repeating.runningAtTick);
    EXPECT_EQ(once.ticks, 1) << "a one-shot timer stops after its first tick";
    EXPECT_FALSE(once.runningAtTick) << "before its TimerEvent";
    EXPECT_FALSE(once.GetDC());
    // StartTimer on a running timer replaces the interval and starts counting afresh: 100 ms later
    // there is no tick, and after 200 more, 300 in all, there is one.
    EXPECT_EQ(repeating.StartTimer(300), 1) << "restarted with another interval";
    Pass(100);
    EXPECT_EQ(repeating.ticks, 2);
    Pass(200);
    EXPECT_EQ(repeating.ticks, 3);
}

TEST_F(TimerDeviceTest, WindowTimersReachTheWindowsTimerEventWithTheirObject) {
    TimerWindow window(app.get());
    ASSERT_TRUE(window.Create("Timed"));
    // With a window the caller chooses the identifier, here 7, and GetDC returns that number; a
    // window-less timer gets its identifier from Windows.
    KxTimerDevice repeating(&window, 7, 0, app.get());
    KxTimerDevice once(&window, 8, 1, app.get());
    repeating.StartTimer(50);
    once.StartTimer(50);
    EXPECT_EQ(repeating.GetDC().value(), 7);
    Pass(50);
    Pass(50);
    auto count = [&](KxTimerDevice* t) { return std::count(window.ticks.begin(), window.ticks.end(), t); };
    EXPECT_EQ(count(&repeating), 2);
    EXPECT_EQ(count(&once), 1);
    EXPECT_FALSE(once.GetFlags() & KX_TIMER_RUNNING) << "stopped after the handler";
    window.Destroy();
}

// Both timers use identifier 5 in different windows. The window comes from the message but the
// object from the table, so the second window's tick carries the first window's timer.
TEST_F(TimerDeviceTest, ATickGoesToTheLowerEntryOfTwoWithOneIdentifier) {
    TimerWindow first(app.get());
    TimerWindow second(app.get());
    first.Create("First");
    second.Create("Second");
    KxTimerDevice lower(&first, 5, 0, app.get());
    KxTimerDevice upper(&second, 5, 0, app.get());
    lower.StartTimer(1000);
    upper.StartTimer(1000);
    EXPECT_EQ(KxTimerDevice::Find(5), &lower);
    Pass(1000);
    ASSERT_FALSE(second.ticks.empty());
    EXPECT_EQ(second.ticks.front(), &lower) << "looked up by the identifier alone";
    lower.Display("t: ");
    EXPECT_EQ(boxes().back().second, "t: wTimerID=0005, hDC=0005, wFlags=0003");
    first.Destroy();
    second.Destroy();
}

} // namespace
