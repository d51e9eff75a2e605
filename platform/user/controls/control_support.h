// What the system controls share: asking the parent for colours, telling it of events, the font a
// control draws with, greyed drawing, and the arithmetic of scroll codes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace kx::platform {

// WM_COMMAND to the parent: wParam the control's identifier, lParam the control and the code.
void notify_parent(HWND control, WORD code);

// The brush a control paints its background with, after its parent has set up the DC
// (WM_CTLCOLOR with the kind); the default procedure's answer when the parent gives none.
HBRUSH control_brush(HWND control, HDC hdc, int kind);

std::string window_text(HWND control);

// The font a control draws with: the one WM_SETFONT gave it, else the system font.
inline HGDIOBJ font_or_system(HFONT font) {
    return font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT);
}
// Selects the control's font (the system font for 0) and gives back the one it replaced.
inline HGDIOBJ select_control_font(HDC hdc, HFONT font) {
    return SelectObject(hdc, font_or_system(font));
}

// Text of a control in a rectangle, as DrawText takes it; greyed when disabled: in the grey of
// disabled text, or on a display without that grey dithered half away, as GrayString did.
void draw_control_text(HDC hdc, const char* text, RECT& area, UINT format, bool disabled);
// Fills with the shadow grey, or a dither of black and white where the display has no grey.
void fill_grey(HDC hdc, const RECT& area);

// The window's own WS_ style bits and its kind (the low four bits).
DWORD style_of(HWND control);
inline DWORD kind_of(DWORD style) {
    return style & 0x0F;
}

// Where a WM_HSCROLL or WM_VSCROLL code takes a scrolled position: `line` and `page` are its
// steps, `last` the end (SB_BOTTOM), `thumb` where the thumb's position puts it. None for
// SB_ENDSCROLL and codes it does not know.
struct ScrollSteps {
    int now;
    int line;
    int page;
    int last;
    int thumb;
};
std::optional<int> scroll_target(WPARAM code, const ScrollSteps& steps);

} // namespace kx::platform
