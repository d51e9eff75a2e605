// "PREFERENCES": keep on top, a new password, the orientation and the activating corners.
#include "buttons_ids.h"
#include "dde_launch.h"
#include "dialogs.h"
#include "program.h"

namespace {

void Show(HWND dialog, const BarSettings& settings) {
    PlaceInsideScreen(dialog, settings.prefPosition);
    CheckDlgButton(dialog, ID_KEEP_ON_TOP, settings.keepOnTop ? 1 : 0);
    // Checking one radio clears the others whose identifiers lie between the two bounds.
    CheckRadioButton(dialog, ID_HORIZONTAL, ID_VERTICAL, settings.horizontal ? ID_HORIZONTAL : ID_VERTICAL);
    // The corner boxes need consecutive identifiers in the order of `settings.corners`: corner 2
    // is ID_FIRST_CORNER + 2.
    for (int corner = 0; corner < kCornerCount; ++corner)
        CheckDlgButton(dialog, ID_FIRST_CORNER + corner, settings.corners[corner] ? 1 : 0);
    SendDlgItemMessage(dialog, ID_PASSWORD, EM_LIMITTEXT, kPasswordEntrySize - 1, 0);
}

void Take(HWND dialog, BarSettings& settings) {
    settings.keepOnTop = IsDlgButtonChecked(dialog, ID_KEEP_ON_TOP) ? 1 : 0;
    if (settings.keepOnTop && !TheProgram().keepOnTopSupported)
        DashboardError("Microsoft Windows 3.0 does not support Keep On Top");
    // The box opens empty even when a password is set, so an untouched box has to mean "keep it".
    // Without this test every OK would pass an empty entry to Change and remove the lock. Typing
    // something and deleting it again counts as modified, and does remove it.
    if (SendDlgItemMessage(dialog, ID_PASSWORD, EM_GETMODIFY, 0, 0)) {
        char entry[kPasswordEntrySize];
        GetDlgItemText(dialog, ID_PASSWORD, entry, sizeof entry);
        SetDlgItemText(dialog, ID_PASSWORD, "");
        // On failure the earlier password stays in force, and the remaining settings are still
        // taken.
        if (!settings.password.Change(entry))
            DashboardError("Not enough memory to store the password: it is unchanged");
    }
    settings.horizontal = IsDlgButtonChecked(dialog, ID_HORIZONTAL) ? 1 : 0;
    for (int corner = 0; corner < kCornerCount; ++corner)
        settings.corners[corner] = IsDlgButtonChecked(dialog, ID_FIRST_CORNER + corner) ? 1 : 0;
    settings.prefPosition = PositionOf(dialog);
}

LRESULT CALLBACK PreferencesProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        Show(dialog, TheProgram().settings);
        return TRUE;
    case WM_COMMAND:
        // The controls are read before EndDialog, while they still exist. Take writes straight
        // into the program's settings; on Cancel it is not called, so they stay as they were.
        if (wParam == IDOK)
            Take(dialog, TheProgram().settings);
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void EditPreferences(HWND owner) {
    DialogBox(TheProgram().instance, "PREFERENCES", owner, &PreferencesProcedure);
}
