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

std::optional<int> scroll_target(WPARAM code, const ScrollSteps& s) {
    switch (code) {
    case SB_LINEUP:
        return s.now - s.line;
    case SB_LINEDOWN:
        return s.now + s.line;
    case SB_PAGEUP:
        return s.now - s.page;
    case SB_PAGEDOWN:
        return s.now + s.page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return s.last;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return s.thumb;
    }
    return std::nullopt;
}

} // namespace kx::platform
