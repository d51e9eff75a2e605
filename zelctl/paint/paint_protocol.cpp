/*
 * Settles the tools for one paint by asking in layers, each able to replace the one before:
 * defaults, WM_CTLCOLOR, then CPM_QUERYATTR. The DC's text colour carries the colour from step to
 * step, so callers that need the old one must save it first.
 */
#include "paint/paint_protocol.h"

#include "setup/attributes.h"

#include <kx/zelctl/cpexports.h>

namespace zel {

PaintTools query_paint_tools(HDC hdc, const Painter& painter, WORD state) {
    PaintTools tools{HBRUSH(), 0, HFONT(), HBITMAP()};
    if (painter.text_entry)
        SetTextColor(hdc, CPGETDEFAULT(*painter.text_entry));
    HBRUSH answered;
    if (painter.ctl_color_type)
        answered = HBRUSH(LOWORD(SendMessage(painter.parent, WM_CTLCOLOR, hdc.value(),
                                             MAKELPARAM(painter.window.value(), *painter.ctl_color_type))));
    // The brush from WM_CTLCOLOR counts only if the answer was acknowledged for this window.
    if (CPGETACKCTLCOLOR(painter.window)) {
        tools.brush = answered;
    } else {
        // Whatever a default answer left in the DC is not the parent's choice.
        tools.brush = HBRUSH(WORD(CPGETDEFAULT(painter.brush_entry)));
        if (painter.text_entry)
            SetTextColor(hdc, CPGETDEFAULT(*painter.text_entry));
    }
    tools.text_colour = GetTextColor(hdc);

    if (painter.draws_text)
        CPSETCTLFONT(painter.window, HFONT(), CP_NO_COLOR);
    // The result is ignored; what counts is the overrides found on the window afterwards.
    SendMessage(painter.parent, CPM_QUERYATTR, painter.window.value(), MAKELPARAM(state, painter.kind));
    const Overrides overrides = take_overrides(painter.window);
    if (overrides.brush)
        tools.brush = overrides.brush;
    if (overrides.text_colour != CP_NO_COLOR) {
        tools.text_colour = overrides.text_colour;
        SetTextColor(hdc, tools.text_colour);
    }
    tools.font = overrides.font;
    tools.bitmap = overrides.bitmap;
    return tools;
}

void align_brush(HDC hdc, HBRUSH brush, HWND window, HWND parent) {
    POINT origin{0, 0};
    if (parent != window) {
        // Gives the parent's client origin in the window's coordinates: a child at 30,20 gets
        // -30,-20, so its pattern continues the parent's.
        ClientToScreen(parent, &origin);
        ScreenToClient(window, &origin);
    }
    // A brush takes up a new origin only when it is realized again, so this comes before it is
    // next selected.
    UnrealizeObject(brush);
    SetBrushOrg(hdc, origin.x, origin.y);
}

} // namespace zel
