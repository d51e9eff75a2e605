// Tasks, instances and the program entry.
#include "session_fixture.h"

#include <windows.h>

#include <vector>

namespace {

// What a program's main function notes about itself when it starts, for the test to compare with
// what the session reports.
struct Started {
    HINSTANCE instance;
    HINSTANCE previous;
    std::string cmd_line;
    HTASK task;
    WORD data_segment;
};
std::vector<Started> started;

// Runs until its quit message, then exits with the quit code.
int PASCAL looping_main(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int) {
    // Noted before the message loop, so the entry is there once the program first waits for a
    // message.
    started.push_back({instance, previous, cmdLine, GetCurrentTask(), GetCurrentDataSegment()});
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    // GetMessage returns 0 on WM_QUIT and leaves that message in msg, so wParam is the exit code.
    return msg.wParam;
}

int PASCAL quitting_main(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    // The command line is the exit code in digits: "7" makes the loop below end at once with
    // wParam 7.
    PostQuitMessage(std::atoi(cmdLine));
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
    }
    return msg.wParam;
}

class TasksTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        started.clear();
        session().register_program({.name = "LOOPER", .win_main = &looping_main});
        session().register_program({.name = "QUITTER", .win_main = &quitting_main});
    }
};

TEST_F(TasksTest, SecondInstanceSeesTheFirstAsItsPreviousInstance) {
    HINSTANCE first = session().start("LOOPER one");
    // Another case and an added extension still name the same program, so this is a second
    // instance and not an unknown file.
    HINSTANCE second = session().start("looper.exe two");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].instance, first);
    EXPECT_FALSE(started[0].previous);
    EXPECT_EQ(started[1].instance, second);
    EXPECT_EQ(started[1].previous, first);
    EXPECT_EQ(started[0].cmd_line, "one");
    EXPECT_EQ(started[1].cmd_line, "two");
    EXPECT_NE(started[0].task, started[1].task);
    EXPECT_NE(started[0].task, GetCurrentTask());
    // The data segment seen inside the task has the same value as the instance handle.
    EXPECT_EQ(started[0].data_segment, first.value());
    EXPECT_EQ(GetModuleUsage(GetModuleHandle("LOOPER")), 2);

    // Only the second task gets the quit message. Its loop ends with 5, while the first goes on
    // and must still be a task afterwards.
    PostAppMessage(started[1].task, WM_QUIT, 5, 0);
    EXPECT_EQ(session().run_until_exit(second), 5);
    EXPECT_FALSE(IsTask(started[1].task));
    EXPECT_TRUE(IsTask(started[0].task));
}

TEST_F(TasksTest, ExitCodeOfTheQuitMessageEndsTheProgram) {
    HINSTANCE instance = session().start("QUITTER 7");
    EXPECT_EQ(session().run_until_exit(instance), 7);
    EXPECT_EQ(session().exit_code(instance), 7);
}

TEST_F(TasksTest, WinExecReportsWindowsErrorCodes) {
    EXPECT_EQ(WinExec("NOSUCH.EXE", SW_SHOW), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("", SW_SHOW), ERROR_FILE_NOT_FOUND);
    // WinExec tells success from failure by range: values below 32 are errors.
    EXPECT_GE(WinExec("LOOPER", SW_SHOW), 32);
}

TEST_F(TasksTest, ShutdownEndsTasksThatStillRun) {
    session().start("LOOPER");
    session().start("LOOPER");
    // TearDown shuts the session down; the tasks receive their quit messages and end.
}

// Packs two facts into one result: the low word is the task the procedure runs in, and bit 0x10000
// is set when the message came through SendMessage from another task.
LRESULT CALLBACK task_reporting_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER)
        return static_cast<LRESULT>(GetCurrentTask().value()) | (InSendMessage() ? 0x10000 : 0);
    return DefWindowProc(window, message, wParam, lParam);
}

int PASCAL window_main(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &task_reporting_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "Reporter";
    RegisterClass(&wc);
    HWND window = CreateWindow("Reporter", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), instance, nullptr);
    // Here cmd_line carries the window handle as decimal digits, not the command line; the test
    // turns it back into an HWND with stoi.
    started.push_back({instance, HINSTANCE(), std::to_string(window.value()), GetCurrentTask(), 0});
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    return msg.wParam;
}

TEST_F(TasksTest, SendMessageToAnotherTaskRunsInThatTask) {
    session().register_program({.name = "WINDOWED", .win_main = &window_main});
    HINSTANCE instance = session().start("WINDOWED");
    ASSERT_EQ(started.size(), 1u);
    HWND window(static_cast<WORD>(std::stoi(started[0].cmd_line)));
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetWindowTask(window), started[0].task);

    // The host sends from its own task, yet the low word must name the window's task: the
    // procedure runs there while the host waits for the answer.
    LRESULT answer = SendMessage(window, WM_USER, 0, 0);
    EXPECT_EQ(answer & 0xFFFF, started[0].task.value());
    EXPECT_TRUE(answer & 0x10000) << "InSendMessage inside a message sent by another task";
    // The state belongs to the handling of the sent message, so the sender does not see it.
    EXPECT_FALSE(InSendMessage());

    // A WM_QUIT posted to the window ends the task's loop as well, with 3 from wParam as exit
    // code.
    PostMessage(window, WM_QUIT, 3, 0);
    EXPECT_EQ(session().run_until_exit(instance), 3);
    EXPECT_FALSE(IsWindow(window)) << "a task's windows go with it";
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
}

} // namespace
