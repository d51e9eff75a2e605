// BorDlg: a dialog class over DefDlgProc whose background, texts and buttons sit on grey.
#include "bwcc/bor_look.h"

#include <bwcc.h>

#include <cstdint>

namespace kx::platform {
namespace {

bool sits_on_grey(WORD kind) {
    return kind == CTLCOLOR_DLG || kind == CTLCOLOR_STATIC || kind == CTLCOLOR_BTN;
}

// The dialog procedure's own colours come first (DefDlgProc would ask it too, and answer the
// default procedure's); what it leaves, the grey or the default.
LRESULT control_colours(HWND dialog, WPARAM wParam, LPARAM lParam) {
    LONG procedure = GetWindowLong(dialog, DWL_DLGPROC);
    if (procedure)
        if (LRESULT answer = CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<std::intptr_t>(procedure)),
                                            dialog, WM_CTLCOLOR, wParam, lParam))
            return answer;
    if (!sits_on_grey(HIWORD(lParam)))
        return DefWindowProc(dialog, WM_CTLCOLOR, wParam, lParam);
    HDC hdc(wParam);
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    return GetStockObject(LTGRAY_BRUSH).value();
}

} // namespace

LRESULT bor_dialog_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLOR)
        return control_colours(dialog, wParam, lParam);
    return DefDlgProc(dialog, message, wParam, lParam);
}

} // namespace kx::platform

LRESULT BWCCDefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return kx::platform::bor_dialog_procedure(dialog, message, wParam, lParam);
}
