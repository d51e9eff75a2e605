/*
 * Runs a small framework program whose main window works through functions handed over by a test.
 * DialogProgramTest::in_program queues a job and posts WM_USER, and JobWindow::UserEvt then runs
 * the queue inside the program's task. The pointers program_app and program_window refer to locals
 * of DialogProgram, so app(), main_window() and in_program need its message loop to be running,
 * which SetUp waits for.
 */
#include "dialog_program.h"

#include "top_window.h"

#include <kxhost_input.h>

#include <deque>

namespace dlgfw {
namespace {

std::deque<std::function<void()>> jobs;
KxApplication* program_app = nullptr;
KxWindow* program_window = nullptr;

class JobWindow : public KxMainWindow {
public:
    using KxMainWindow::KxMainWindow;
    LONG UserEvt(KxEvent*) override {
        while (!jobs.empty()) {
            // The job leaves the queue before it runs. A job that opens a modal dialog does not
            // return until the dialog ends, and a WM_USER handled meanwhile must find the next job
            // in front, not this one.
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        return 0;
    }
};

int PASCAL DialogProgram(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    VexIncDLLRefCnt();
    int exitCode = 0;
    {
        // The inner block destroys the window and then the application before VexDecDLLRefCnt is
        // called.
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<unsigned short>(showCmd),
                          _KxGetDS());
        JobWindow window(&app);
        window.Create("Jobs");
        program_app = &app;
        program_window = &window;
        while (app.DoEvent(&exitCode)) {
        }
        program_app = nullptr;
        program_window = nullptr;
    }
    VexDecDLLRefCnt();
    return exitCode;
}

} // namespace

void DialogProgramTest::SetUp() {
    SessionTest::SetUp();
    jobs.clear();
    session().register_program({.name = "DLGTEST", .win_main = &DialogProgram, .imports = {"KXCORE"}});
    program = session().start("DLGTEST");
    ASSERT_TRUE(program);
    kxhost::settle();
    ASSERT_TRUE(program_window);
}

void DialogProgramTest::TearDown() {
    // The pointer is null when the program has already ended by itself.
    if (program_window)
        PostMessage(program_window->GetHandle(), WM_CLOSE, 0, 0);
    session().run_until_exit(program);
    jobs.clear();
    SessionTest::TearDown();
}

void DialogProgramTest::in_program(std::function<void()> job) {
    jobs.push_back(std::move(job));
    PostMessage(program_window->GetHandle(), WM_USER, 0, 0);
    kxhost::settle();
}

KxApplication& DialogProgramTest::app() {
    return *program_app;
}

KxWindow& DialogProgramTest::main_window() {
    return *program_window;
}

HWND DialogProgramTest::window_titled(const char* title) const {
    return kxtest::TopWindowTitled(title);
}

void DialogProgramTest::click(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    kxhost::click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace dlgfw
