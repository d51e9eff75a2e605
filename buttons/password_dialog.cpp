// "PASSWORD": the lock is opened until the program ends when the entry matches the password.
#include "buttons_ids.h"
#include "dialogs.h"
#include "program.h"

namespace {

void Check(HWND dialog) {
    Program& program = TheProgram();
    char entry[kPasswordEntrySize];
    GetDlgItemText(dialog, ID_PASSWORD, entry, sizeof entry);
    // The box is emptied as soon as its text is copied, so the entry does not stay in the dialog
    // while a message box is up.
    SetDlgItemText(dialog, ID_PASSWORD, "");
    if (program.settings.password.Matches(entry)) {
        program.unlocked = TRUE;
        MessageBox(dialog, "You may now change buttons, closing dashboard will REACTIVATE password.",
                   "Password Validated", MB_ICONINFORMATION | MB_OK);
    } else {
        MessageBox(dialog, "The password you typed in did not match!", "Password Validation Failure",
                   MB_ICONHAND | MB_OK);
    }
}

LRESULT CALLBACK PasswordProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        PlaceWindow(dialog, {136, 100});
        // The limit of 18 characters leaves room for the terminator in the 19 bytes that Check
        // reads into.
        SendDlgItemMessage(dialog, ID_PASSWORD, EM_LIMITTEXT, kPasswordEntrySize - 1, 0);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK)
            Check(dialog);
        // The dialog closes after a mismatch too, so each opening gives one try.
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL PassPasswordGate(HWND owner) {
    Program& program = TheProgram();
    if (program.settings.password.IsSet() && !program.unlocked)
        DialogBox(program.instance, "PASSWORD", owner, &PasswordProcedure);
    // The dialog's own result is not used: Check reports success through `unlocked`, which is read
    // again here. After a cancel or a mismatch it is still FALSE and so is the result.
    return !program.settings.password.IsSet() || program.unlocked;
}
