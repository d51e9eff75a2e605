#include "kernel/session_state.h"
#include "user/non_client_mouse.h"

namespace kx::platform {

bool track_mouse(HWND window, const std::function<void(POINT)>& moved, POINT& end) {
    SetCapture(window);
    bool is_host = &require_task() == session().host;
    MSG msg;
    for (;;) {
        bool got = is_host ? PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)
                           : GetMessage(&msg, HWND(), 0, 0) || msg.message == WM_QUIT;
        if (!got || !IsWindow(window) || GetCapture() != window)
            break;
        if (msg.message == WM_QUIT) {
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
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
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
