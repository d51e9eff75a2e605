// Update regions: which parts of which windows are to be painted again.
#pragma once

#include "user/window.h"

#include <unordered_map>

namespace kx::platform {

// Adds a part of the client area (client coordinates) to the update region. Windows without
// WS_CLIPCHILDREN pass the part on to the children it covers, which are drawn over their parent.
void invalidate_client(Window& window, const Region& part, bool erase);
// Marks the part of the screen that the window shows as to be painted: the frame, the client
// area or both. The desktop is painted at once.
void invalidate_on_screen(Window& window, const Region& screen_part);
// The whole window, frame and all, and everything in it.
void invalidate_all(Window& window);
void validate_client(Window& window, const Region& part);

bool needs_paint(const Window& window);

// Records which pixels every shown window owns; after a change of windows, repaints what each
// window has gained, and the whole of the windows that moved.
class ExposureCheck {
public:
    ExposureCheck();
    void repaint_changes(const std::vector<HWND>& moved = {});

private:
    std::unordered_map<WORD, Region> before_;
};

// Refreshes the origin and area of every DC that windows have handed out.
void refresh_window_dcs();

} // namespace kx::platform
