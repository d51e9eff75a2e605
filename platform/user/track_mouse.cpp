/*
 * Runs a modal loop that captures the mouse for a window and reports each move until the button is
 * released or tracking is cancelled. It returns true with the final point on release, or on Enter
 * when keys are given, and false otherwise. Each way out gives up the capture if the window still
 * has it.
 */
#include "kernel/session_state.h"
#include "user/non_client_mouse.h"

namespace kx::platform {

namespace {

bool is_arrow(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// With a step of 8, the left arrow takes x from 100 to 92 and leaves y alone.
void step_cursor(WPARAM key, int step) {
    POINT p;
    GetCursorPos(&p);
    p.x += key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
    p.y += key == VK_UP ? -step : key == VK_DOWN ? step : 0;
    SetCursorPos(p.x, p.y);
}

} // namespace

bool track_mouse(HWND window, const std::function<void(POINT)>& moved, POINT& end, const KeyTracking* keys) {
    SetCapture(window);
    bool is_host = &require_task() == session().host;
    MSG msg;
    for (;;) {
        // The host only peeks without yielding, so an empty queue ends its tracking. Other tasks
        // wait in GetMessage, which returns 0 for WM_QUIT; the extra test lets that message
        // through to the check below.
        bool got = is_host ? PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)
                           : GetMessage(&msg, HWND(), 0, 0) || msg.message == WM_QUIT;
        if (!got || !IsWindow(window) || GetCapture() != window)
            break;
        if (msg.message == WM_QUIT) {
            // Posted again so that the outer message loop also learns of the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            end = msg.pt;
            if (msg.message == WM_LBUTTONUP) {
                ReleaseCapture();
                return true;
            }
            moved(end);
            continue;
        }
        bool key_down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        if (key_down && msg.wParam == VK_ESCAPE)
            break;
        if (keys && key_down && msg.wParam == VK_RETURN) {
            GetCursorPos(&end);
            ReleaseCapture();
            return true;
        }
        if (keys && key_down && is_arrow(msg.wParam)) {
            // The caller's arrow handler goes first; the cursor steps only if there is none or it
            // returns false.
            if (!keys->arrow || !keys->arrow(msg.wParam))
                step_cursor(msg.wParam, keys->step);
            continue;
        }
        // Other mouse and key input is swallowed during tracking; remaining messages are
        // dispatched as usual.
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
            continue;
        DispatchMessage(&msg);
    }
    if (GetCapture() == window)
        ReleaseCapture();
    return false;
}

} // namespace kx::platform
