// The default dialog procedure: it calls the dialog procedure kept in the dialog's extra bytes
// first and honours its answer, then does the dialog manager's own share.
#include "entry_points.h"
#include "user/dialogs/dialog_focus.h"
#include "user/dialogs/dialog_words.h"
#include "user/procedure_ids.h"

using namespace kx::platform;

namespace {

// Messages whose answer is the dialog procedure's own; for the others DWL_MSGRESULT is.
bool answers_directly(UINT message) {
    switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    }
    return false;
}

LRESULT erase_background(HWND dialog, HDC hdc) {
    // The dialog sends the message to itself, so its dialog procedure can choose the brush. If it
    // does not, DefWindowProc answers with the window colour's brush.
    auto brush = HBRUSH(static_cast<WORD>(
        SendMessage(dialog, WM_CTLCOLOR, hdc.value(), MAKELPARAM(dialog.value(), CTLCOLOR_DLG))));
    if (!brush)
        return 0;
    RECT box;
    GetClipBox(hdc, &box);
    FillRect(hdc, &box, brush);
    return 1;
}

void next_control(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // The low word of lParam decides what wParam means: nonzero makes it the control's handle,
    // zero makes it a direction, where a nonzero wParam goes backwards.
    if (LOWORD(lParam)) {
        set_dialog_focus(dialog, HWND(wParam));
        return;
    }
    HWND focus = GetFocus();
    // A focus outside the dialog is no starting point, so the search then begins without one.
    HWND from = focus && IsChild(dialog, focus) ? focus : HWND();
    set_dialog_focus(dialog, GetNextDlgTabItem(dialog, from, wParam != 0));
}

LRESULT default_id(HWND dialog) {
    WORD id = GetWindowWord(dialog, dialog_words::default_id);
    // An id of 0 stands for no default button. An id of 1 comes back with 1 in the low word and
    // DC_HASDEFID in the high one.
    return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
}

void set_default_id(HWND dialog, WORD id) {
    SetWindowWord(dialog, dialog_words::default_id, id);
    HWND focus = GetFocus();
    show_default_button(dialog, focus && IsChild(dialog, focus) ? focus : HWND());
}

void release_font(HWND dialog) {
    // Only a font that the dialog owns is deleted. The word and the flag are cleared afterwards,
    // so a second call does nothing.
    if (!dialog_words::has_flag(dialog, dialog_words::owns_font))
        return;
    DeleteObject(HFONT(GetWindowWord(dialog, dialog_words::font)));
    SetWindowWord(dialog, dialog_words::font, 0);
    dialog_words::set_flag(dialog, dialog_words::owns_font, false);
}

LRESULT dialog_manager_default(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return erase_background(dialog, HDC(wParam));
    case WM_ACTIVATE:
        // Returns without DefWindowProc, which would set the focus to the dialog itself rather
        // than to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE)
            save_dialog_focus(dialog);
        else
            restore_dialog_focus(dialog);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            save_dialog_focus(dialog);
        break;
    case WM_SETFOCUS:
        restore_dialog_focus(dialog);
        return 0;
    case WM_CLOSE:
        // Closing acts as the Cancel button and leaves the ending to the dialog's procedure;
        // DefWindowProc would destroy the window at once.
        press_dialog_button(dialog, IDCANCEL);
        return 0;
    case WM_NEXTDLGCTL:
        next_control(dialog, wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return default_id(dialog);
    case DM_SETDEFID:
        set_default_id(dialog, static_cast<WORD>(wParam));
        return TRUE;
    case WM_GETFONT:
        return GetWindowWord(dialog, dialog_words::font);
    case WM_NCDESTROY:
        release_font(dialog);
        break;
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
        return 0;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

} // namespace

LRESULT kx::api::DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!::IsWindow(dialog))
        return 0;
    // Without a dialog procedure only the defaults run. DWL_MSGRESULT is cleared before the call,
    // so a procedure that answers nonzero without setting it yields 0 and not the result of an
    // earlier message.
    if (WNDPROC procedure = procedure_of_id(::GetWindowLong(dialog, DWL_DLGPROC))) {
        ::SetWindowLong(dialog, DWL_MSGRESULT, 0);
        LRESULT answer = procedure(dialog, message, wParam, lParam);
        // WM_INITDIALOG returns even a zero answer, since FALSE there means that the procedure has
        // set the focus. A zero for the other direct messages, such as WM_CTLCOLOR, goes on to the
        // defaults.
        if (answers_directly(message) && (answer || message == WM_INITDIALOG))
            return answer;
        if (answer)
            return ::GetWindowLong(dialog, DWL_MSGRESULT);
        // The procedure may have destroyed the dialog while handling the message, and the defaults
        // need a live window.
        if (!::IsWindow(dialog))
            return 0;
    }
    return dialog_manager_default(dialog, message, wParam, lParam);
}
