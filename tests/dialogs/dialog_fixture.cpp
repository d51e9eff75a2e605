/*
 * Runs jobs inside a program task and records what the window procedures there receive, so that a
 * test can compare messages with the input it sent. SetUp empties the shared state and creates the
 * owner window, whose handler takes one queued job for each WM_USER and runs it. in_program queues
 * a job and posts that message; class registration and both dialog openers go through it. The
 * dialog procedure, the test classes and the owner append to one trace, which messages_from and
 * commands filter afterwards. Trace, answer and queue outlive a test object, so SetUp has to come
 * first.
 */
#include "dialog_fixture.h"

#include <algorithm>

namespace dlgtest {

std::vector<Traced> trace;
DialogAnswer dialog_answer;
UINT test_edit_code;
std::optional<int> DialogTest::result;
std::deque<std::function<void()>> DialogTest::jobs;

namespace {

// Recorded before DefDlgProc runs, so messages that it sends in turn stand after the one that
// caused them.
LRESULT CALLBACK trace_dialog_class(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    trace.push_back({Source::dialog_class, window, message, wParam, lParam});
    return DefDlgProc(window, message, wParam, lParam);
}

LRESULT CALLBACK trace_control(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    trace.push_back({Source::control, window, message, wParam, lParam});
    return DefWindowProc(window, message, wParam, lParam);
}

// Stands for an edit control: it wants characters and arrows, and has a selection.
LRESULT CALLBACK test_edit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    trace.push_back({Source::control, window, message, wParam, lParam});
    if (message == WM_GETDLGCODE)
        return test_edit_code;
    return DefWindowProc(window, message, wParam, lParam);
}

void register_test_classes(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.hInstance = instance;
    wc.lpfnWndProc = &trace_dialog_class;
    // DefDlgProc keeps its dialog state in the window's extra bytes, so a class that calls it must
    // reserve them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "TraceDialog";
    RegisterClass(&wc);
    wc.cbWndExtra = 0;
    wc.lpfnWndProc = &trace_control;
    // A class brush may be a system colour plus one; the addition keeps colour 0 apart from a null
    // brush. The structure is reused, so TestEdit gets this brush too.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "TraceControl";
    RegisterClass(&wc);
    wc.lpfnWndProc = &test_edit;
    wc.lpszClassName = "TestEdit";
    RegisterClass(&wc);
}

} // namespace

std::ostream& operator<<(std::ostream& out, Source source) {
    // Indexed by the enumerator's value, so the order must follow Source: owner_window is 3 and
    // prints "owner".
    static const char* const names[] = {"dialog procedure", "dialog class", "control", "owner", "caller"};
    return out << names[static_cast<int>(source)];
}

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    trace.push_back({Source::dialog_procedure, window, message, wParam, lParam});
    // An empty std::function throws when called, hence the test first. No answer ends in FALSE,
    // which tells the dialog manager that the message was not handled.
    if (dialog_answer)
        if (auto answer = dialog_answer(window, message, wParam, lParam))
            return *answer;
    return FALSE;
}

std::vector<UINT> messages_from(const std::vector<Traced>& from, Source source,
                                const std::vector<UINT>& kept) {
    std::vector<UINT> result;
    // Keeps the order and repeats of the trace; an empty `kept` lets through every message of the
    // source.
    for (const Traced& t : from)
        if (t.source == source &&
            (kept.empty() || std::find(kept.begin(), kept.end(), t.message) != kept.end()))
            result.push_back(t.message);
    return result;
}

void DialogTest::SetUp() {
    WindowTest::SetUp();
    trace.clear();
    dialog_answer = nullptr;
    test_edit_code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    result.reset();
    jobs.clear();
    owner = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300}, "Owner");
    program = HINSTANCE(GetWindowWord(owner, GWW_HINSTANCE));
    answers[owner.value()] = [](HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam) -> std::optional<LRESULT> {
        trace.push_back({Source::owner_window, window, message, wParam, lParam});
        if (message != WM_USER || jobs.empty())
            return std::nullopt;
        // Taken off the queue before it runs: a job may sit in a modal loop that dispatches the
        // next WM_USER to this same handler, which must then find the next job in front.
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        return 0;
    };
    in_program([this] { register_test_classes(program); });
}

void DialogTest::TearDown() {
    // Cleared before the base class tears down, so late dialog messages get FALSE instead of
    // reaching a lambda of the finished test.
    dialog_answer = nullptr;
    jobs.clear();
    WindowTest::TearDown();
}

void DialogTest::in_program(std::function<void()> job) {
    // Queued before the post, since the handler ignores a WM_USER that finds no job.
    jobs.push_back(std::move(job));
    PostMessage(owner, WM_USER, 0, 0);
    kxhost::settle();
}

void DialogTest::open_dialog_box(const char* name, LPARAM init_param) {
    // The wrapper below holds a copy, because it replaces dialog_answer and would otherwise call
    // itself. A test that assigns dialog_answer after this call loses the recording of `dialog`.
    DialogAnswer answer = dialog_answer;
    dialog = HWND();
    dialog_answer = [this, answer](HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_INITDIALOG)
            dialog = window;
        return answer ? answer(window, message, wParam, lParam) : std::nullopt;
    };
    // DialogBoxParam returns only when the dialog ends, so the handle comes from WM_INITDIALOG
    // above, and `result` stays empty while the dialog runs.
    in_program([this, name, init_param] {
        int returned = DialogBoxParam(program, name, owner, &dialog_procedure, init_param);
        trace.push_back({Source::caller, HWND(), 0, static_cast<WPARAM>(returned), 0});
        result = returned;
    });
}

HWND DialogTest::open_dialog(const char* name, LPARAM init_param) {
    in_program([this, name, init_param] {
        dialog = CreateDialogParam(program, name, owner, &dialog_procedure, init_param);
    });
    return dialog;
}

std::vector<UINT> DialogTest::dialog_messages(const std::vector<UINT>& kept) const {
    return messages_from(trace, Source::dialog_procedure, kept);
}

std::vector<std::pair<int, int>> DialogTest::commands() const {
    std::vector<std::pair<int, int>> result;
    // wParam is the control's identifier; the high word of lParam is the notification code, the
    // low word the control's window.
    for (const Traced& t : trace)
        if (t.source == Source::dialog_procedure && t.message == WM_COMMAND)
            result.emplace_back(int(t.wParam), int(HIWORD(t.lParam)));
    return result;
}

POINT DialogTest::centre_of(int id) const {
    RECT r;
    // Screen coordinates, as click_at is given them: edges 100 and 160 give 130.
    GetWindowRect(item(id), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DialogTest::click_item(int id) {
    POINT p = centre_of(id);
    kxhost::click_at(p.x, p.y);
}

void ControlTest::SetUp() {
    DialogTest::SetUp();
    parent = create(WS_OVERLAPPED | WS_VISIBLE, {300, 200, 600, 420}, HWND(), "Controls");
    fill_with(parent, RGB(0, 128, 0));
    kxhost::settle();
}

HWND ControlTest::make(const char* class_name, DWORD style, int id, RECT r, const char* text) {
    // Takes edges, while CreateWindow wants a size: {10, 20, 110, 50} makes a control 100 wide and
    // 30 high.
    HWND control =
        CreateWindow(class_name, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, parent, HMENU(WORD(id)), program, nullptr);
    kxhost::settle();
    return control;
}

} // namespace dlgtest
