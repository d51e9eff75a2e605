// A canvas as its style bits say: a fill, then a black frame, a 1-pixel 3D border or an etched line.
#pragma once

#include <windows.h>

namespace zel {

// Canvas style bits.
enum : DWORD {
    CANVAS_BLACK_FRAME = 0x0001,
    CANVAS_SUNKEN = 0x0002,
    CANVAS_RAISED = 0x0004,
    CANVAS_HORIZONTAL_LINE = 0x0008,
    CANVAS_VERTICAL_LINE = 0x0010,
    CANVAS_WINDOWLESS = 0x0080, // in a template: drawn by the dialog, never a window
};

// Lines have no fill, and so no brush.
bool canvas_is_line(DWORD style);
void paint_canvas(HDC hdc, const RECT& rect, DWORD style, HBRUSH brush);

} // namespace zel
