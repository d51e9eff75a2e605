#include "user/controls/control_support.h"

#include "user/system_colours.h"

namespace kx::platform {

HBRUSH control_brush(HWND control, HDC hdc, int kind) {
    HWND parent = GetParent(control);
    auto answer = static_cast<WORD>(SendMessage(parent ? parent : control, WM_CTLCOLOR, hdc.value(),
                                                MAKELPARAM(control.value(), WORD(kind))));
    return answer ? HBRUSH(answer) : system_brush(COLOR_WINDOW);
}

void notify_parent(HWND control, WORD code) {
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    MAKELPARAM(control.value(), code));
}

HGDIOBJ select_control_font(HDC hdc, HFONT font) {
    return SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
}

DWORD style_of(HWND control) {
    return static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
}

} // namespace kx::platform
