// The Quorant stand-in: a window listing the scripts it ran, and its DDE server.
#include "quorant.h"
#include "script_log.h"
#include "server.h"
#include "settings.h"

#include <map>
#include <memory>

namespace quorant {
namespace {

// Lives on WinMain's stack for the whole message loop. The server is declared last, so it would be
// destroyed before the settings and the log it was given.
struct Running {
    Settings settings;
    ScriptLog log;
    std::unique_ptr<Server> server;
};
std::map<HWND, Running*> by_window;

void paint(HWND window, const Running& running) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    int y = 2;
    for (const std::string& script : running.log.scripts()) {
        TextOut(dc, 4, y, script.c_str(), int(script.size()));
        y += 16;
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WinMain adds the entry only after CreateWindow has returned, so messages sent during
    // creation find nothing here and take the default handling.
    auto found = by_window.find(window);
    Running* running = found == by_window.end() ? nullptr : found->second;
    switch (message) {
    case WM_PAINT:
        if (running) {
            paint(window, *running);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (running && wParam == QUORANT_COMMAND_START)
            running->server->start();
        else if (running && wParam == QUORANT_COMMAND_ANSWER)
            running->server->answer_waiting();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace
} // namespace quorant

using namespace quorant;

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    // Only the first instance registers the class; later ones find it already there.
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = &window_procedure;
        wc.hInstance = instance;
        wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
        wc.lpszClassName = QUORANT_WINDOW_CLASS;
        if (!RegisterClass(&wc))
            return 1;
    }
    HWND window = CreateWindow(QUORANT_WINDOW_CLASS, "Quorant - Tethra", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 320, 200, HWND(), HMENU(), instance, nullptr);
    if (!window)
        return 1;
    Running running{read_settings(), {}, nullptr};
    running.server = std::make_unique<Server>(running.settings, running.log, window);
    // Entered before ShowWindow, so that the first paint finds the scripts, and before the server
    // starts.
    by_window[window] = &running;
    ShowWindow(window, show);
    if (!running.settings.start_late)
        running.server->start();

    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        // DispatchMessage calls no window procedure for a message without a window, so a command
        // posted to the task would be lost.
        if (!msg.hwnd)
            msg.hwnd = window; // commands posted to the task
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The server goes while the task still runs, since its destructor looks up its entry by the
    // current task. The map entry must go too, as it points into this stack frame.
    running.server.reset();
    by_window.erase(window);
    return int(msg.wParam);
}
