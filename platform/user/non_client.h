// The non-client area of a window in the Windows 3.1 style: frame, caption with its boxes, menu
// bar and the window's own scroll bars, laid out from the style.
#pragma once

#include "user/window.h"

namespace kx::platform {

enum class FrameKind { none, border, dialog, thick };
FrameKind frame_kind(DWORD style, DWORD ex_style);
int frame_thickness(FrameKind kind);
bool has_caption(DWORD style);

// The client rectangle of a window rectangle (both in the same coordinates) with a menu bar of
// that height, and back with a menu bar of one row or none.
RECT client_of(const RECT& window, DWORD style, DWORD ex_style, int menu_bar_height);
RECT window_around(const RECT& client, DWORD style, DWORD ex_style, bool menu_bar);
// The first row of a menu bar in a window of that size, in window coordinates.
RECT first_menu_row(SIZE window, DWORD style, DWORD ex_style);

// Window coordinates: (0, 0) is the window's top left. Rectangles a window does not have are
// empty.
struct NonClientLayout {
    RECT window{};
    FrameKind frame = FrameKind::none;
    int thickness = 0;
    RECT caption{}; // the caption bar, and the line below it as its last row
    RECT system_box{};
    RECT minimize_box{};
    RECT maximize_box{};
    RECT menu_bar{};
    RECT vertical_bar{};
    RECT horizontal_bar{};
    RECT size_box{};
    RECT client{};
};

NonClientLayout layout_of(const Window& window);
bool has_menu_bar(const Window& window);

} // namespace kx::platform
