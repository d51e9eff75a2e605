// BorBtn, BorCheck and BorRadio: the behaviour of the BUTTON class (states, clicks, BM_ messages,
// WM_GETDLGCODE) with BWCC's looks. A check box or radio button made with a kind of another
// control takes its class's plain kind.
#include "bwcc/bor_look.h"

#include "user/controls/button.h"
#include "user/controls/control_support.h"

#include <initializer_list>

namespace kx::platform {
namespace {

void keep_kind(HWND button, std::initializer_list<DWORD> kinds) {
    DWORD style = style_of(button);
    for (DWORD kind : kinds)
        if (kind_of(style) == kind)
            return;
    SetWindowLong(button, GWL_STYLE, LONG((style & ~DWORD(0x0F)) | *kinds.begin()));
}

} // namespace

LRESULT bor_button_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        keep_kind(button, {BS_PUSHBUTTON, BS_DEFPUSHBUTTON});
    return button_behaviour(button, message, wParam, lParam, &paint_bor_button);
}

LRESULT bor_check_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        keep_kind(button, {BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE});
    return button_behaviour(button, message, wParam, lParam, &paint_bor_check);
}

LRESULT bor_radio_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        keep_kind(button, {BS_RADIOBUTTON, BS_AUTORADIOBUTTON});
    return button_behaviour(button, message, wParam, lParam, &paint_bor_check);
}

} // namespace kx::platform
