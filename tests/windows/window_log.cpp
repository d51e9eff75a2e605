/*
 * Gives window tests their windows and a record of what those windows are told. Messages for the
 * windows made here arrive in logging_procedure, which logs them, then tries the test's answer,
 * then a plain fill for WM_PAINT, and last DefWindowProc. The log, answers and fills are static
 * and shared by all windows, so SetUp and TearDown empty them around each test. A window of
 * another task comes from a small program that is started in the session and takes its orders from
 * one shared record.
 */
#include "window_log.h"

namespace wintest {

// Static, because a window procedure is called without an object. The maps are keyed by the
// handle's value.
std::vector<Logged> WindowTest::log;
std::map<WORD, Answer> WindowTest::answers;
std::map<WORD, COLORREF> WindowTest::fills;

namespace {

// A class belongs to the module that registers it, so the test and the program each call this with
// their own instance.
void register_classes(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASS wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "Logger";
    RegisterClass(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "Clicker";
    RegisterClass(&wc);
}

// What create_in_program hands to the program task, and what it hands back.
struct ProgramWindow {
    DWORD style;
    RECT rect;
    const char* title;
    std::function<void(HWND, HINSTANCE)> build;
    HWND made;
};
// There is one slot only: the next create_in_program overwrites it.
ProgramWindow program_window;

} // namespace

LRESULT CALLBACK WindowTest::logging_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before anything else, so messages that an answer handles are recorded too.
    log.push_back({window, message, wParam, lParam, GetCurrentTask()});
    if (auto found = answers.find(window.value()); found != answers.end())
        if (auto answer = found->second(window, message, wParam, lParam))
            return *answer;
    if (auto fill = fills.find(window.value()); fill != fills.end() && message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(window, &ps);
        HBRUSH brush = CreateSolidBrush(fill->second);
        FillRect(hdc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int PASCAL WindowTest::program_main(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    register_classes(instance, &logging_procedure);
    const RECT& r = program_window.rect;
    program_window.made =
        CreateWindow("Logger", program_window.title, program_window.style, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, HWND(), HMENU(), instance, nullptr);
    // Runs in the program's own task and before its message loop, so what build creates belongs to
    // that task.
    if (program_window.build)
        program_window.build(program_window.made, instance);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

void WindowTest::SetUp() {
    // The base comes first, as the registrations below need its session.
    SessionTest::SetUp();
    log.clear();
    answers.clear();
    fills.clear();
    register_classes(session().host_instance(), &logging_procedure);
    session().register_program({.name = "WINDOWS", .win_main = &program_main});
}

void WindowTest::TearDown() {
    // The maps are emptied only afterwards, so messages sent while the session closes still find
    // their answers.
    SessionTest::TearDown();
    log.clear();
    answers.clear();
    fills.clear();
}

HWND WindowTest::create(DWORD style, RECT rect, HWND parent, const char* title, DWORD ex_style,
                        const char* window_class) {
    HWND window =
        CreateWindowEx(ex_style, window_class, title, style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent, HMENU(), session().host_instance(), nullptr);
    // EXPECT and not ASSERT, which can only be used in functions that return nothing.
    EXPECT_TRUE(window) << "a window of class " << window_class;
    return window;
}

HWND WindowTest::create_in_program(DWORD style, RECT rect, const char* title,
                                   std::function<void(HWND, HINSTANCE)> build) {
    program_window = {style, rect, title, std::move(build), HWND()};
    EXPECT_TRUE(session().start("WINDOWS"));
    // The program has to run before its window exists, so made is read only after this.
    kxhost::settle();
    EXPECT_TRUE(program_window.made);
    return program_window.made;
}

// An empty kept list keeps each message of the window.
std::vector<UINT> WindowTest::messages_of(HWND window, const std::vector<UINT>& kept) const {
    std::vector<UINT> result;
    for (const Logged& l : log)
        if (l.window == window &&
            (kept.empty() || std::find(kept.begin(), kept.end(), l.message) != kept.end()))
            result.push_back(l.message);
    return result;
}

std::vector<Logged> WindowTest::logged(HWND window, UINT message) const {
    std::vector<Logged> result;
    for (const Logged& l : log)
        if (l.window == window && l.message == message)
            result.push_back(l);
    return result;
}

void WindowTest::clear_log() {
    log.clear();
}

void WindowTest::fill_with(HWND window, COLORREF colour) {
    // Nothing is invalidated here: the colour shows from the next WM_PAINT on, and tests use this
    // to tell new paint from old pixels.
    fills[window.value()] = colour;
}

COLORREF WindowTest::pixel(int x, int y) const {
    // Takes screen coordinates and captures a rectangle of one pixel, its right and bottom edges
    // being exclusive.
    return kxhost::capture_rect(RECT{x, y, x + 1, y + 1}).at(0, 0);
}

} // namespace wintest
