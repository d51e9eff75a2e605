// Dialogs run inside a program task, as an application would run them, driven from the host
// through the input queue. Every message that the test's dialog procedure and the test classes
// receive is traced, with the procedure that received it.
#pragma once

#include "dialog_ids.h"
#include "window_log.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dlgtest {

enum class Source {
    dialog_procedure, // the test's DLGPROC
    dialog_class,     // the window procedure of the class "TraceDialog"
    control,          // a window of the class "TraceControl" or "TestEdit"
    owner_window,     // the program's main window, which owns the dialogs
    caller,           // the program: what a dialog call returned
};

std::ostream& operator<<(std::ostream& out, Source source);

struct Traced {
    Source source;
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using DialogAnswer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// What the dialog procedure and the test classes received, in order.
extern std::vector<Traced> trace;
// The dialog procedure's own answers; none: FALSE.
extern DialogAnswer dialog_answer;
// What a control of the class "TestEdit" answers to WM_GETDLGCODE.
extern UINT test_edit_code;

class DialogTest : public wintest::WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the job inside the program task, then lets the session settle: a modal dialog that the
    // job opened is then waiting for input.
    void in_program(std::function<void()> job);
    // DialogBoxParam of a template of the program's, with the test's dialog procedure; `result`
    // holds its return once it has returned.
    void open_dialog_box(const char* name, LPARAM init_param = 0);
    // CreateDialogParam, modeless; the dialog.
    HWND open_dialog(const char* name, LPARAM init_param = 0);

    // The dialog procedure's messages, in order; of them only those in `kept` when given.
    std::vector<UINT> dialog_messages(const std::vector<UINT>& kept = {}) const;
    // WM_COMMAND notifications the dialog procedure received: identifier and code.
    std::vector<std::pair<int, int>> commands() const;
    HWND item(int id) const { return GetDlgItem(dialog, id); }
    POINT centre_of(int id) const;
    void click_item(int id);

    HINSTANCE program;
    HWND owner;
    HWND dialog; // the last dialog that the job opened

    static std::optional<int> result; // what DialogBoxParam returned

private:
    static std::deque<std::function<void()>> jobs;
};

// Controls made one by one in a window of the host, filled with green, that logs what they tell it.
class ControlTest : public DialogTest {
protected:
    void SetUp() override;
    // A control of a system class in the parent window, with the program's instance (whose resources
    // hold the icons); the session is settled, so it is painted.
    HWND make(const char* class_name, DWORD style, int id, RECT rect, const char* text);

    HWND parent;
};

// The test's dialog procedure: traced, answering by dialog_answer.
LRESULT CALLBACK dialog_procedure(HWND, UINT, WPARAM, LPARAM);

// The messages of a trace that one source received, of those kept.
std::vector<UINT> messages_from(const std::vector<Traced>& trace, Source source,
                                const std::vector<UINT>& kept);

} // namespace dlgtest
