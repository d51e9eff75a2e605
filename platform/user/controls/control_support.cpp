#include "user/controls/control_support.h"

namespace kx::platform {

void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    MAKELPARAM(control.value(), code));
}

HBRUSH control_brush(HWND control, HDC hdc, int kind) {
    LPARAM which = MAKELPARAM(control.value(), WORD(kind));
    HWND parent = GetParent(control);
    LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc.value(), which) : 0;
    if (!brush)
        brush = DefWindowProc(control, WM_CTLCOLOR, hdc.value(), which);
    return HBRUSH(WORD(brush));
}

} // namespace kx::platform
