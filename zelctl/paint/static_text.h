// The text of a static (windowless or a control): its DrawText format and frame from the style, and
// engraved or embossed drawing.
#pragma once

#include <windows.h>

namespace zel {

// Static style bits beyond the kind in the low four bits.
enum : DWORD {
    STATIC_KIND_MASK = 0x000F,
    STATIC_ICON = 3,
    STATIC_BITMAP = 13,
    STATIC_CENTER = 0x0001,
    STATIC_RIGHT = 0x0002,
    STATIC_ENGRAVED = 0x0010,
    STATIC_EMBOSSED = 0x0020,
    STATIC_NOPREFIX = 0x0080,
    STATIC_BLACK_FRAME = 0x0100,
    STATIC_SUNKEN = 0x0200,
    STATIC_RAISED = 0x0400,
    STATIC_BOTTOM = 0x0800,
    STATIC_VCENTER = 0x1000,
    STATIC_SINGLELINE = 0x2000,
    STATIC_EXPANDTABS = 0x4000,
};

UINT static_text_format(DWORD style);
// The frame the style asks for: sunken, raised (1-pixel 3D borders) or black.
void draw_static_frame(HDC hdc, const RECT& rect, DWORD style);
// The text in the DC's font and the text colour, engraved or embossed with the highlight colour
// when the style says so; the DC's text colour is left as it was found.
void draw_static_text(HDC hdc, const RECT& rect, const char* text, DWORD style, COLORREF text_colour);

} // namespace zel
