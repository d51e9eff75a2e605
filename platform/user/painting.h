// Painting a window: the non-client area, then the client area through WM_PAINT.
#pragma once

#include "user/window.h"

namespace kx::platform {

// Sends WM_NCPAINT when the frame is to be drawn again.
void paint_frame_if_pending(HWND window);
// The paint message the window is to be sent: WM_PAINTICON for a minimised window whose class
// has an icon, else WM_PAINT.
UINT paint_message_of(const Window& window);
// The first shown window of the task that needs painting, parents before children.
Window* window_to_paint(const Task& task, HWND only);

} // namespace kx::platform
