// What the system controls share: asking the parent for colours, telling it of events, the font a
// control draws with, and greyed drawing.
#pragma once

#include <windows.h>

#include <string>

namespace kx::platform {

// The parent's WM_CTLCOLOR answer for a kind of control, which also sets the DC's text and
// background colours; a window brush when the answer is no brush.
HBRUSH control_brush(HWND control, HDC hdc, int kind);

// WM_COMMAND to the parent: the identifier, and MAKELONG(control, code).
void notify_parent(HWND control, WORD code);

std::string window_text(HWND control);

// Selects the control's font (the system font for 0) and gives back the one it replaced.
HGDIOBJ select_control_font(HDC hdc, HFONT font);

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

} // namespace kx::platform
