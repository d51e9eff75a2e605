// "HELPBOX", "TIMERHELP" and "ABOUTBOX": texts (and the about box's picture) that any button closes.
#include "dialogs.h"
#include "program.h"

namespace {

LRESULT CALLBACK InformationProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        CentreWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(lParam) == BN_CLICKED)
            EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void ShowInformation(HWND owner, LPCSTR templateName) {
    DialogBox(TheProgram().instance, templateName, owner, &InformationProcedure);
}
