/*
 * Draws a static's text and frame from its style bits. Alignment becomes DrawText flags, and a
 * relief effect comes from drawing the text twice, one pixel apart, in the highlight and the text
 * colour.
 */
#include "paint/static_text.h"

#include "paint/borders.h"

#include <kx/zelctl/cpexports.h>

namespace zel {
namespace {

// The rectangle is passed by value, so the shift does not reach the next pass.
void draw_at(HDC hdc, RECT rect, int offset, const char* text, UINT format, COLORREF colour) {
    OffsetRect(&rect, offset, offset);
    SetTextColor(hdc, colour);
    DrawText(hdc, text, -1, &rect, format);
}

} // namespace

UINT static_text_format(DWORD style) {
    UINT format = DT_WORDBREAK;
    if (style & STATIC_CENTER)
        format |= DT_CENTER;
    else if (style & STATIC_RIGHT)
        format |= DT_RIGHT;
    // DrawText heeds bottom and centre only together with DT_SINGLELINE, which comes from its own
    // style bit below.
    if (style & STATIC_BOTTOM)
        format |= DT_BOTTOM;
    else if (style & STATIC_VCENTER)
        format |= DT_VCENTER;
    // Either of these two bits turns wrapping off.
    if (style & 0x000C)
        format &= ~UINT(DT_WORDBREAK);
    if (style & STATIC_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style & STATIC_SINGLELINE)
        format |= DT_SINGLELINE;
    if (style & STATIC_EXPANDTABS)
        format |= DT_EXPANDTABS;
    return format;
}

void draw_static_frame(HDC hdc, const RECT& rect, DWORD style) {
    if (style & STATIC_SUNKEN)
        draw_3d_border(hdc, rect, 1, Relief::sunken);
    else if (style & STATIC_RAISED)
        draw_3d_border(hdc, rect, 1, Relief::raised);
    else if (style & STATIC_BLACK_FRAME)
        FrameRect(hdc, &rect, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
}

void draw_static_text(HDC hdc, const RECT& rect, const char* text, DWORD style, COLORREF text_colour) {
    const UINT format = static_text_format(style);
    const COLORREF previous = GetTextColor(hdc);
    const COLORREF highlight = CPGETDEFAULT(CPDEF_HIGHLIGHT);
    // The highlight goes first so that the text lies over it: engraved puts it one pixel right and
    // down, embossed shifts the text instead.
    if (style & STATIC_ENGRAVED) {
        draw_at(hdc, rect, 1, text, format, highlight);
        draw_at(hdc, rect, 0, text, format, text_colour);
    } else if (style & STATIC_EMBOSSED) {
        draw_at(hdc, rect, 0, text, format, highlight);
        draw_at(hdc, rect, 1, text, format, text_colour);
    } else {
        draw_at(hdc, rect, 0, text, format, text_colour);
    }
    SetTextColor(hdc, previous);
}

} // namespace zel
