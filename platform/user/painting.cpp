/*
 * Decides which window is to be painted next and with which message, from the marks that
 * paint_regions keeps.
 */
#include "user/painting.h"

#include "user/paint_regions.h"
#include "user/window_tree.h"

namespace kx::platform {

void paint_frame_if_pending(HWND window) {
    Window* w = find_window(window);
    if (!w || !w->frame_pending || !is_shown(*w))
        return;
    // Cleared before sending, so a frame marked again while the message is handled stays pending.
    w->frame_pending = false;
    SendMessage(window, WM_NCPAINT, 1, 0);
}

UINT paint_message_of(const Window& window) {
    bool has_icon = window.window_class && window.window_class->info.hIcon;
    return (window.style & WS_MINIMIZE) && has_icon ? WM_PAINTICON : WM_PAINT;
}

Window* window_to_paint(const Task& task, HWND only) {
    // With a window given, only that one is considered, not its children.
    if (only) {
        Window* w = find_window(only);
        return w && w->task == &task && needs_paint(*w) ? w : nullptr;
    }
    for (HWND h : subtree(window_manager().desktop()))
        if (Window* w = find_window(h); w && w->task == &task && needs_paint(*w))
            return w;
    return nullptr;
}

} // namespace kx::platform
