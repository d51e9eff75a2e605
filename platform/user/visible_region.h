// The parts of the screen that a window's pixels may occupy, in screen coordinates.
#pragma once

#include "user/window.h"

namespace kx::platform {

enum class WindowArea { whole, client };

// What a DC of the window may draw on: the area clipped by every ancestor's client area, less
// the siblings above it that clip it (always for top-level windows, else with WS_CLIPSIBLINGS),
// less its visible children when asked to.
Region visible_region(const Window& window, WindowArea area, bool clip_children);

// The pixels that show the window itself: its visible region less all its visible children.
Region own_pixels(const Window& window);

// The DC area rules of a window: its children are left out with WS_CLIPCHILDREN.
inline bool clips_children(const Window& window) {
    return window.style & WS_CLIPCHILDREN;
}

} // namespace kx::platform
