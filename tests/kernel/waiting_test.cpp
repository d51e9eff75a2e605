// Tasks that wait: for input until a time comes, and a session in which nothing can wake them.
#include "session_fixture.h"

#include "user/wait_for_input.h"

#include <windows.h>

#include <chrono>
#include <sstream>
#include <vector>

namespace {

struct Wake {
    bool had_message;
    DWORD at;
};
std::vector<Wake> wakes;

// Waits for input for each of the times its command line gives, in milliseconds from the start of
// each wait; its exit code is the number of waits that saw a message.
int PASCAL waiting_main(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    int with_message = 0;
    std::istringstream delays(cmdLine);
    for (DWORD delay; delays >> delay;) {
        bool had = kx::platform::wait_for_input_until(GetTickCount() + delay);
        wakes.push_back({had, GetTickCount()});
        with_message += had;
    }
    return with_message;
}

class WaitingTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        wakes.clear();
        session().register_program({.name = "WAITER", .win_main = &waiting_main});
    }
};

TEST_F(WaitingTest, WaitForInputEndsAtTheDeadlineOfTheVirtualClockOrAtAMessage) {
    HINSTANCE instance = session().start("WAITER 0 100 1000");
    ASSERT_EQ(wakes.size(), 1u) << "a deadline that has come returns at once";
    EXPECT_FALSE(wakes[0].had_message);

    session().advance_clock(60);
    EXPECT_EQ(wakes.size(), 1u) << "60 ms of 100";
    session().advance_clock(40);
    ASSERT_EQ(wakes.size(), 2u);
    EXPECT_FALSE(wakes[1].had_message);
    EXPECT_EQ(wakes[1].at, 100u);

    session().advance_clock(500);
    EXPECT_EQ(wakes.size(), 2u);
    PostAppMessage(session().tasks().front().task, WM_USER, 0, 0);
    EXPECT_EQ(session().run_until_exit(instance), 1);
    ASSERT_EQ(wakes.size(), 3u);
    EXPECT_TRUE(wakes[2].had_message);
    EXPECT_EQ(wakes[2].at, 600u);
}

TEST_F(WaitingTest, HostThatWaitsForWhatNothingCanGiveIsToldSo) {
    MSG msg;
    EXPECT_THROW(GetMessage(&msg, HWND(), 0, 0), kxhost::SessionStalled);
    // The session goes on: a message posted now is there.
    PostMessage(HWND(), WM_USER, 1, 0);
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER));
}

LRESULT CALLBACK stuck_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        MSG msg; // a message that never comes
        GetMessage(&msg, HWND(), WM_USER + 7, WM_USER + 7);
        return 1;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND stuck_window;

int PASCAL stuck_main(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &stuck_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "Stuck";
    RegisterClass(&wc);
    stuck_window = CreateWindow("Stuck", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), instance, nullptr);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    return int(msg.wParam);
}

TEST_F(WaitingTest, ProgramStuckInASendIsReportedToTheSendingHost) {
    session().register_program({.name = "STUCK", .win_main = &stuck_main});
    HINSTANCE instance = session().start("STUCK");
    EXPECT_THROW(SendMessage(stuck_window, WM_USER, 0, 0), kxhost::SessionStalled);
    EXPECT_EQ(session().run_until_exit(instance), -1) << "the program still waits";
    // Shutting down ends it: the quit message passes its filter.
}

class RealClockWaitingTest : public WaitingTest {
protected:
    kxhost::SessionOptions options() const override { return {.clock = kxhost::ClockMode::real}; }
};

TEST_F(RealClockWaitingTest, DeadlinesOfTheRealClockComeByThemselves) {
    const auto start = std::chrono::steady_clock::now();
    HINSTANCE instance = session().start("WAITER 100");
    EXPECT_EQ(session().run_until_exit(instance), 0);
    // The session clock counts whole milliseconds: its 100 may come up to 1 ms early.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99));
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_GE(wakes[0].at, 100u);
}

} // namespace
