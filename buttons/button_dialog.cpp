// "BUTTONINFO1": a button's name and script path, the script chosen with the open-file dialog,
// and from there the button's timer dialog.
#include "buttons_ids.h"
#include "dialogs.h"
#include "program.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

namespace {

// Both limits stay one below what the record can hold: Take reads at most 14 characters and a
// terminator into the 16-byte name, and 79 and a terminator into the 81-byte path.
constexpr int kNameLimit = 14;
constexpr int kPathLimit = 79;

void SelectScript(HWND dialog) {
    // A reference to the whole array keeps sizeof chosenScript at 256 for nMaxFile; a pointer
    // would give only its own size.
    char(&chosenScript)[256] = TheProgram().chosenScript;
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = "ZEL Scripts (*.zsc)\0*.zsc\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = chosenScript;
    ofn.nMaxFile = sizeof chosenScript;
    ofn.lpstrTitle = "Select Script";
    ofn.lpstrDefExt = "*";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (GetOpenFileName(&ofn)) {
        // A path of 79 characters still passes; with 80 the path field keeps its old text.
        if (std::strlen(chosenScript) > kPathLimit)
            MessageBox(dialog, "The path of this script is longer than 79 characters.", "WARNING",
                       MB_ICONHAND | MB_OK);
        else
            SetDlgItemText(dialog, ID_BUTTON_PATH, chosenScript);
        return;
    }
    // The extended error is 0 when the user simply cancelled, so only real failures are shown.
    if (const DWORD error = CommDlgExtendedError()) {
        char text[48];
        std::snprintf(text, sizeof text, "GetOpenFileName returned Error #%ld", static_cast<long>(error));
        MessageBox(dialog, text, "WARNING", MB_ICONHAND | MB_OK);
    }
}

void Take(HWND dialog, ButtonRecord& button) {
    GetDlgItemText(dialog, ID_BUTTON_NAME, button.name, kNameLimit + 1);
    GetDlgItemText(dialog, ID_BUTTON_PATH, button.path, kPathLimit + 1);
}

LRESULT CALLBACK ButtonProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Program& program = TheProgram();
    // Only WM_INITDIALOG brings the index in lParam, so it is stored in the window first and read
    // back for later messages. Messages that come earlier read 0 but match no case below.
    if (message == WM_INITDIALOG)
        SetWindowLong(dialog, DWL_USER, LONG(lParam));
    const int index = int(GetWindowLong(dialog, DWL_USER));
    ButtonRecord& button = program.buttons[index];
    switch (message) {
    case WM_INITDIALOG:
        PlaceInsideScreen(dialog, program.settings.editPosition);
        SendDlgItemMessage(dialog, ID_BUTTON_NAME, EM_LIMITTEXT, kNameLimit, 0);
        SendDlgItemMessage(dialog, ID_BUTTON_PATH, EM_LIMITTEXT, kPathLimit, 0);
        SetDlgItemText(dialog, ID_BUTTON_NAME, button.name);
        SetDlgItemText(dialog, ID_BUTTON_PATH, button.path);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            Take(dialog, button);
            program.settings.editPosition = PositionOf(dialog);
            EndDialog(dialog, IDOK);
            break;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            break;
        case ID_SELECT_SCRIPT:
            SelectScript(dialog);
            break;
        case ID_TIMER:
            // The timer dialog is to open at this dialog's place. Text typed here is not yet in
            // the record at that point, since Take runs only on OK.
            program.settings.editPosition = program.settings.timerPosition = PositionOf(dialog);
            EditTimers(dialog, index);
            break;
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

// Returns once the dialog has ended, so the caller can save the record straight away.
void EditButton(HWND owner, int index) {
    DialogBoxParam(TheProgram().instance, "BUTTONINFO1", owner, &ButtonProcedure, index);
}
