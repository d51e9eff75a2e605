// What every control class does with its parent: notifications and colours.
#pragma once

#include <win/gdi.h>
#include <win/user.h>

#include <optional>

namespace kx::platform {

// WM_COMMAND to the parent: wParam the control's identifier, lParam the control and the code.
void notify_parent(HWND control, WORD code);

// The brush a control paints its background with, after its parent has set up the DC
// (WM_CTLCOLOR with the kind); the default procedure's answer when the parent gives none.
HBRUSH control_brush(HWND control, HDC hdc, int kind);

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

// The font a control draws with: the one WM_SETFONT gave it, else the system font.
inline HGDIOBJ font_or_system(HFONT font) {
    return font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT);
}

} // namespace kx::platform
