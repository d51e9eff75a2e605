/*
 * Moves the keyboard focus within a dialog, remembers it, and keeps the look of the default button
 * in step. Controls are told apart by their answer to WM_GETDLGCODE, not by class name, so a
 * custom control takes part by answering it. The state lies in the dialog's window words:
 * default_id is read here when no push button has the focus, and saved_focus carries the control
 * from save_dialog_focus to restore_dialog_focus.
 */
#include "user/dialogs/dialog_focus.h"

#include "user/dialogs/dialog_groups.h"
#include "user/dialogs/dialog_words.h"

namespace kx::platform {
namespace {

// EM_SETSEL of the edit control, with the whole text.
constexpr UINT select_text = WM_USER + 1;
constexpr LPARAM whole_text = MAKELPARAM(0, 0x7FFF);

void set_button_style(HWND button, LONG style) {
    SendMessage(button, BM_SETSTYLE, static_cast<WPARAM>(style), TRUE);
}

} // namespace

UINT dialog_code(HWND control) {
    return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0;
}

bool is_push_button(UINT code) {
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

HWND dialog_child_of(HWND dialog, HWND window) {
    // Climbs until the parent is the dialog, so the edit field inside a combo box yields the combo
    // box. The WS_CHILD test rejects an owned popup, whose GetParent is its owner.
    while (window && IsWindow(window)) {
        HWND parent = GetParent(window);
        if (parent == dialog)
            return (GetWindowLong(window, GWL_STYLE) & WS_CHILD) ? window : HWND();
        window = parent;
    }
    return HWND();
}

void show_default_button(HWND dialog, HWND focus) {
    HWND default_button = GetDlgItem(dialog, GetWindowWord(dialog, dialog_words::default_id));
    HWND wanted = is_push_button(dialog_code(focus)) ? focus : default_button;
    // The old button loses the look before the new one gets it, so two are not shown as default
    // together. Only the look changes: default_id stays as it is.
    for (HWND c : child_windows(dialog))
        if (c != wanted && (dialog_code(c) & DLGC_DEFPUSHBUTTON))
            set_button_style(c, BS_PUSHBUTTON);
    if (wanted && (dialog_code(wanted) & DLGC_UNDEFPUSHBUTTON))
        set_button_style(wanted, BS_DEFPUSHBUTTON);
}

void set_dialog_focus(HWND dialog, HWND control) {
    if (!control)
        return;
    show_default_button(dialog, control);
    SetFocus(control);
    // Handlers run by SetFocus may move the focus on, so the text is selected only if the control
    // still has it.
    if (GetFocus() == control && (dialog_code(control) & DLGC_HASSETSEL))
        SendMessage(control, select_text, 0, whole_text);
}

void save_dialog_focus(HWND dialog) {
    if (HWND focus = GetFocus(); focus && IsChild(dialog, focus))
        SetWindowWord(dialog, dialog_words::saved_focus, focus.value());
}

void restore_dialog_focus(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus))
        return;
    HWND saved(GetWindowWord(dialog, dialog_words::saved_focus));
    // While the dialog was inactive the saved control may have been destroyed, disabled or hidden.
    bool usable = saved && IsChild(dialog, saved) && IsWindowEnabled(saved) &&
                  (GetWindowLong(saved, GWL_STYLE) & WS_VISIBLE);
    HWND control = usable ? saved : GetNextDlgTabItem(dialog, HWND(), FALSE);
    if (control)
        set_dialog_focus(dialog, control);
    else if (focus != dialog)
        SetFocus(dialog); // no control takes it: the dialog keeps the keys, for Enter and Escape
}

void press_dialog_button(HWND dialog, WORD id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    // An identifier without a control still sends the command, with 0 as the handle, so Escape
    // reaches a dialog that has no Cancel button.
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(button.value(), BN_CLICKED));
}

} // namespace kx::platform
