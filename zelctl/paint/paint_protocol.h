// What every painter of the library asks before it paints: the brush and text colour from
// WM_CTLCOLOR or the defaults table, then the parent's one-paint overrides through CPM_QUERYATTR.
#pragma once

#include <windows.h>

#include <optional>

namespace zel {

struct Painter {
    HWND window; // the painting window
    HWND parent; // the window asked: the parent, or the dialog itself for its own drawing
    std::optional<WORD> ctl_color_type; // none: no WM_CTLCOLOR
    int brush_entry;                    // default brush in the defaults table
    std::optional<int> text_entry;      // default text colour, for painters that have one
    bool draws_text;                    // its font and colour overrides are reset before asking
    WORD kind;                          // of CPM_QUERYATTR
};

struct PaintTools {
    HBRUSH brush;
    COLORREF text_colour;
    HFONT font;     // none unless overridden
    HBITMAP bitmap; // none unless overridden
};

// Steps 1 to 5 of the protocol; `state` is the low word of CPM_QUERYATTR. The DC's text colour is
// set to the chosen one.
PaintTools query_paint_tools(HDC hdc, const Painter& painter, WORD state);

// Aligns the brush's pattern with the parent's client origin, before a fill.
void align_brush(HDC hdc, HBRUSH brush, HWND window, HWND parent);

} // namespace zel
