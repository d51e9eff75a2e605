// The button bar's script runs over DDE against the Quorant stand-in, through the virtual clock.
#include "quorant_peer.h"
#include "session_fixture.h"

#include <dde_launch.h>
#include <quorant.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The test program: its window runs what the host posts to it, as a press of a button would, also
// while a run waits.
constexpr UINT run_message = WM_USER;         // lParam: the script's path
constexpr UINT request_message = WM_USER + 1; // requests "ErrorNumber"
// Closes the program: the tests post it and then run the session until the task has ended.
constexpr UINT end_message = WM_USER + 2;

// The window procedure fills these two lists and the tests read them. They are globals and outlast
// a test, so SetUp clears them.
std::vector<DWORD> results;
std::vector<std::string> requested;
// Set each time the test program starts; post() sends its messages here.
HWND dashboard_window;

LRESULT dashboard_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case run_message:
        // RunScript may wait and dispatch messages meanwhile, so this procedure can be entered
        // again before it returns. A result is stored on return, which puts a nested run's result
        // ahead of the outer one's. The pointer in lParam is read after the post, so it must point
        // at lasting storage.
        results.push_back(RunScript("Button 1", reinterpret_cast<const char*>(lParam)));
        return 0;
    case request_message: {
        char text[256];
        // A failed request leaves a marker of its own, so it cannot be mistaken for an empty
        // answer.
        requested.push_back(RequestItem("ErrorNumber", text) ? text : "(failed)");
        return 0;
    }
    case end_message:
        // The conversation is ended while the window still exists. DestroyWindow then leads to
        // WM_DESTROY, whose quit message ends the loop in dashboard_main.
        EndDde();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int PASCAL dashboard_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    // The timeout test counts on the ten seconds here: it advances the clock by 9999 ms and then
    // by 1.
    SetDdeLimits({.wait_seconds = 10, .connect_seconds = 5});
    // Instances of a 16-bit program share its window classes, so the first instance alone
    // registers the class.
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = &dashboard_procedure;
        wc.hInstance = instance;
        wc.lpszClassName = "DashTest";
        RegisterClass(&wc);
    }
    dashboard_window =
        CreateWindow("DashTest", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), instance, nullptr);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

constexpr const char* script = "C:\\SCRIPTS\\DAILY.ZSC";

class DdeLaunchTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        results.clear();
        requested.clear();
        session().register_program({.name = "DASHTEST", .win_main = &dashboard_main});
        dashboard_ = session().start("DASHTEST");
        ASSERT_TRUE(dashboard_);
    }
    void TearDown() override {
        // The program has to end its conversation and leave its loop while the session still
        // exists, so this comes before the base class's TearDown.
        post(end_message);
        session().run_until_exit(dashboard_);
        SessionTest::TearDown();
    }

    HINSTANCE start_quorant() {
        HINSTANCE quorant = session().start("Quorapp", SW_SHOWMINNOACTIVE);
        // Lets the server get as far as its message loop before a run looks for it.
        session().run_until_idle();
        return quorant;
    }
    void post(UINT message, LPARAM lParam = 0) {
        // Idle means that no task has a message to handle; the clock does not have to move. This
        // therefore returns also while a run is still waiting for its answer.
        PostMessage(dashboard_window, message, 0, lParam);
        session().run_until_idle();
    }
    void run_script() { post(run_message, reinterpret_cast<LPARAM>(script)); }

    // Gives a null task when no running task has the instance.
    HTASK task_of(HINSTANCE instance) {
        for (const auto& task : session().tasks())
            if (task.instance == instance)
                return task.task;
        return HTASK();
    }
    std::vector<std::string> box_titles() {
        std::vector<std::string> titles;
        for (const auto& box : session().message_boxes()) {
            // The fixed words are in the box's text and the message that varies is in its caption,
            // so captions are what a test compares. The checks here apply to each box shown so
            // far.
            EXPECT_EQ(box.text, "DASHBOARD ERROR");
            EXPECT_TRUE(box.style & MB_SYSTEMMODAL);
            titles.push_back(box.caption);
        }
        return titles;
    }

    const std::string poked = std::string("runScript 21 bytes: ") + script + "<NUL>";
    // Not constant for a whole test: the one that tries several answers starts the program anew
    // and stores the new instance here, for TearDown to wait on.
    HINSTANCE dashboard_;
};

TEST_F(DdeLaunchTest, ARunChecksTheConversationOnceAndPokesThePathWithItsZeroByte) {
    start_quorant();
    run_script();
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{poked}))
        << "no conversation yet: nothing to check";
    run_script();
    // The second run finds a conversation, so it first asks for ErrorNumber to see whether the
    // server still answers, and then pokes.
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{poked, "request ErrorNumber", poked}));
    EXPECT_EQ(results, (std::vector<DWORD>{1, 1}));
    EXPECT_TRUE(box_titles().empty());
    // The one start is the test's own; the runs added none.
    EXPECT_EQ(kxtest::QuorantStarts(), 1);
}

TEST_F(DdeLaunchTest, WithoutQuorantTheFirstRunStartsItOnce) {
    run_script();
    EXPECT_EQ(kxtest::QuorantStarts(), 1);
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{poked}));
    run_script();
    // The second run uses the conversation the first one left open, so the count stays at 1.
    EXPECT_EQ(kxtest::QuorantStarts(), 1);
    EXPECT_EQ(results, (std::vector<DWORD>{1, 1}));
}

TEST_F(DdeLaunchTest, AQuorantThatDoesNotAnswerAtOnceEndsTheRun) {
    kxtest::SetQuorant({{"Start", "late"}});
    run_script();
    EXPECT_EQ(kxtest::QuorantStarts(), 1);
    EXPECT_EQ(box_titles(), (std::vector<std::string>{"Could not establish Tethra with Quorant"}));
    // The run gives 0 without the clock being moved: it does not wait for a server that is slow to
    // start.
    EXPECT_EQ(results, (std::vector<DWORD>{0}));
    EXPECT_TRUE(kxtest::QuorantLog().empty());
}

TEST_F(DdeLaunchTest, AClosedQuorantFailsTheCheckAndANewConversationIsBuilt) {
    run_script();
    const std::vector<HTASK> first = kxtest::QuorantTasks();
    ASSERT_EQ(first.size(), 1u);
    // Posted to the task, not to a window. The server closes while the program still holds its
    // side of the conversation.
    PostAppMessage(first[0], WM_CLOSE, 0, 0);
    session().run_until_idle();
    EXPECT_TRUE(kxtest::QuorantTasks().empty());

    // Clears the first run's poke, so that the log below belongs to the second run alone.
    kxtest::ClearQuorantLog();
    run_script();
    EXPECT_EQ(kxtest::QuorantStarts(), 2)
        << "the check failed, no server answered, Quorapp was started again";
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{poked})) << "the check never reached a server";
    EXPECT_EQ(results, (std::vector<DWORD>{1, 1}));
}

TEST_F(DdeLaunchTest, AServerThatNeverAnswersEndsInTheBoundedWaitsMessage) {
    kxtest::SetQuorant({{"Answer", "never"}});
    run_script();
    EXPECT_TRUE(results.empty()) << "waiting";
    // One millisecond short of the ten-second limit the run must still be waiting; the next
    // millisecond ends it.
    session().advance_clock(9999);
    EXPECT_TRUE(results.empty());
    session().advance_clock(1);
    EXPECT_EQ(results, (std::vector<DWORD>{0}));
    EXPECT_EQ(box_titles(), (std::vector<std::string>{"Quorant did not answer in time"}));
    // Giving up also clears the busy state, without which later runs would be turned away as
    // nested ones.
    EXPECT_FALSE(DdeBusy());
}

TEST_F(DdeLaunchTest, ALateAnswerWithinTheBoundCompletesTheRunAndANestedRunDoesNothing) {
    kxtest::SetQuorant({{"Answer", "late"}});
    run_script();
    run_script(); // a press while the first waits
    EXPECT_TRUE(results == std::vector<DWORD>{0}) << "the nested run returned at once";
    // Three of the ten seconds pass, so the answer posted next is late but still in time.
    session().advance_clock(3000);
    PostAppMessage(kxtest::QuorantTasks().at(0), WM_COMMAND, QUORANT_COMMAND_ANSWER, 0);
    session().run_until_idle();
    // The nested run's 0 was stored first, and the waiting run's 1 follows when its answer
    // arrives.
    EXPECT_EQ(results, (std::vector<DWORD>{0, 1}));
    // A single poke shows that the nested run sent nothing.
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{poked}));
    EXPECT_TRUE(box_titles().empty());
}

TEST_F(DdeLaunchTest, ARefusedOrBusyScriptGivesZeroWithoutABox) {
    for (const char* answer : {"refuse", "busy"}) {
        SCOPED_TRACE(answer);
        kxtest::SetQuorant({{"Scripts", answer}});
        HINSTANCE quorant = start_quorant();
        // The list still holds the result of the previous answer's round.
        results.clear();
        run_script();
        EXPECT_EQ(results, (std::vector<DWORD>{0}));
        EXPECT_TRUE(box_titles().empty());
        // Both programs are closed after each round, so the next answer is tried on a new server
        // and a new conversation.
        post(end_message);
        session().run_until_exit(dashboard_);
        PostAppMessage(task_of(quorant), WM_CLOSE, 0, 0);
        session().run_until_exit(quorant);
        // The next round and TearDown both post to the program's window, so one has to be running
        // when the loop ends.
        dashboard_ = session().start("DASHTEST");
    }
}

TEST_F(DdeLaunchTest, TheErrorNumberAnswerLosesItsLineEnd) {
    kxtest::SetQuorant({{"ErrorNumber", "7"}});
    // No run has opened a conversation yet, so this request fails. The run after it opens one, and
    // the second request gets its answer.
    post(request_message);
    run_script();
    post(request_message);
    EXPECT_EQ(requested, (std::vector<std::string>{"(failed)", "7"}));
}

TEST_F(DdeLaunchTest, LimitsComeFromTheProfileFile) {
    WritePrivateProfileString("DDE", "WaitSeconds", "45", "BUTTONS.INI");
    const DdeLimits read = ReadDdeLimits("BUTTONS.INI");
    EXPECT_EQ(read.wait_seconds, 45);
    // The file has no entry for the connect limit, so the default of the structure is kept.
    EXPECT_EQ(read.connect_seconds, DdeLimits{}.connect_seconds);
}

} // namespace
