// IsDialogMessage: the keyboard interface of dialogs. Tab and Shift+Tab move through the tab
// stops, the arrows through the group, Enter presses the default button, Escape Cancel, and a
// letter a mnemonic (without Alt too, unless the focus wants characters). A control keeps the
// keys its WM_GETDLGCODE answer asks for.
#include "entry_points.h"
#include "user/dialogs/dialog_focus.h"
#include "user/dialogs/dialog_mnemonics.h"

using namespace kx::platform;

namespace {

bool is_key_message(UINT message) {
    return message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCHAR;
}

// The button that Enter presses: the push button with the focus, else the default button, else OK.
WORD enter_target(HWND dialog, HWND focus, UINT code) {
    if (is_push_button(code))
        return static_cast<WORD>(GetDlgCtrlID(focus));
    auto answer = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : WORD(IDOK);
}

// A key that the dialog manager takes for itself; false leaves it to the control.
bool navigate(HWND dialog, const MSG& msg, UINT code) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        SendMessage(dialog, WM_NEXTDLGCTL, shift, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return false;
        bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, msg.hwnd, back);
        if (next && next != msg.hwnd)
            set_dialog_focus(dialog, next);
        return true;
    }
    case VK_RETURN:
        press_dialog_button(dialog, enter_target(dialog, msg.hwnd, code));
        return true;
    case VK_ESCAPE:
        press_dialog_button(dialog, IDCANCEL);
        return true;
    }
    return false;
}

bool take_key(HWND dialog, const MSG& msg) {
    UINT code = dialog_code(msg.hwnd);
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg.message) {
    case WM_KEYDOWN:
        return navigate(dialog, msg, code);
    case WM_CHAR:
        return !(code & DLGC_WANTCHARS) && press_mnemonic(dialog, msg.hwnd, static_cast<char>(msg.wParam));
    case WM_SYSCHAR:
        return press_mnemonic(dialog, msg.hwnd, static_cast<char>(msg.wParam));
    }
    return false;
}

} // namespace

BOOL kx::api::IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !::IsWindow(dialog) || (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (is_key_message(msg->message) && take_key(dialog, *msg))
        return TRUE;
    HWND focus = GetFocus();
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    // A click that moved the focus to another control moves the default button's look with it.
    HWND now = GetFocus();
    if (now != focus && ::IsWindow(dialog) && now && ::IsChild(dialog, now))
        show_default_button(dialog, now);
    return TRUE;
}
