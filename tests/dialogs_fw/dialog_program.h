// A framework program, DLGTEST, whose main window runs the jobs a test gives it inside the program's
// task: dialogs opened there are driven from the host through the input queue.
#pragma once

#include "session_fixture.h"

#include <kxcore.h>

#include <functional>

namespace dlgfw {

class DialogProgramTest : public kxtest::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the job in the program's task, then lets the session settle: a modal dialog that the job
    // opened is then waiting for input.
    void in_program(std::function<void()> job);
    KxApplication& app();
    // The program's main window.
    KxWindow& main_window();
    // The top-level window with the caption, in any task.
    HWND window_titled(const char* title) const;
    void click(HWND control);

    HINSTANCE program;
};

} // namespace dlgfw
