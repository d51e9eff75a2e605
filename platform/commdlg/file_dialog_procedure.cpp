// The dialog procedure of the open and save dialogs. The hook, when there is one, sees every
// message first; what it answers nonzero the dialog leaves alone.
#include "commdlg/file_choice.h"
#include "commdlg/folder_view.h"

#include "commdlg/res/commdlg_texts.h"
#include "kernel/drive.h"
#include "kernel/session.h"

#include <dlgs.h>

#include <algorithm>
#include <cstring>

namespace kx::platform {
namespace {

// The dialogs open in the session (a hook may open another one).
struct OpenDialogs {
    // Borrowed pointers: each FileDialog is a local of run_file_dialog and outlives its window, so
    // nothing here frees one.
    std::vector<FileDialog*> dialogs;
};

// Finds the state by window, since several dialogs may be open at once. The result is null until
// WM_INITDIALOG has registered the dialog and again after WM_DESTROY.
FileDialog* state_of(HWND dialog) {
    for (FileDialog* d : session_local<OpenDialogs>().dialogs)
        if (d->dialog == dialog)
            return d;
    return nullptr;
}

void forget(HWND dialog) {
    std::erase_if(session_local<OpenDialogs>().dialogs, [&](FileDialog* d) { return d->dialog == dialog; });
}

// Hiding alone would leave the control reachable through its keyboard mnemonic, so it is disabled
// too.
void hide(HWND control) {
    ShowWindow(control, SW_HIDE);
    EnableWindow(control, FALSE);
}

void start(FileDialog& d) {
    const OPENFILENAME& ofn = d.ofn;
    HWND dialog = d.dialog;
    if (ofn.lpstrTitle)
        SetWindowText(dialog, ofn.lpstrTitle);
    else if (d.saving)
        SetWindowText(dialog, commdlg_text(IDS_SAVE_TITLE).c_str());
    if (d.saving)
        SetDlgItemText(dialog, stc2, commdlg_text(IDS_SAVE_TYPES).c_str());
    // With the box hidden, finish leaves OFN_READONLY as the program passed it.
    if (ofn.Flags & OFN_HIDEREADONLY)
        hide(GetDlgItem(dialog, chx1));
    else
        CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
    if (!(ofn.Flags & OFN_SHOWHELP))
        hide(GetDlgItem(dialog, pshHelp));
    HWND types = GetDlgItem(dialog, cmb1);
    for (const FileFilter& filter : d.filters)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.text.c_str()));
    SendMessage(types, CB_SETCURSEL, WPARAM(d.filter_position(ofn.nFilterIndex)), 0);
    const char drive[] = {drive_letter, ':', '\0'};
    SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
    SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, 0, 0);
    // Without a starting name the edit shows the patterns, so pressing OK at once only filters the
    // list again.
    SetDlgItemText(dialog, edt1, (d.initial_name.empty() ? d.patterns : d.initial_name).c_str());
    show_folder(d);
}

void filter_chosen(FileDialog& d) {
    LRESULT position = SendDlgItemMessage(d.dialog, cmb1, CB_GETCURSEL, 0, 0);
    // Negative means no selection; the upper bound covers rows that a hook may have added to the
    // combo box.
    if (position < 0 || std::size_t(position) >= d.filters.size())
        return;
    d.patterns = d.filters[std::size_t(position)].patterns;
    show_files(d);
    char text[256] = "";
    GetDlgItemText(d.dialog, edt1, text, sizeof text);
    // Only an empty edit or old patterns are replaced: "*.txt" gives way to the new filter, while
    // a typed "report.txt" stays.
    if (!*text || std::strpbrk(text, "*?"))
        SetDlgItemText(d.dialog, edt1, d.patterns.c_str());
}

void file_selected(FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, lst1);
    LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return;
    // LB_GETTEXTLEN leaves out the terminator, so "a.txt" needs 6 bytes. An error result is
    // negative and is raised to 0 before the size is computed.
    std::string name(
        std::size_t(std::max<LRESULT>(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0), 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(name.data()));
    SetDlgItemText(d.dialog, edt1, name.c_str());
    // The hook is told after the edit has changed, so it can read the new name there; its answer
    // is not used.
    if (d.ofn.Flags & OFN_ENABLEHOOK)
        d.ofn.lpfnHook(d.dialog, d.selection_message, lst1, MAKELPARAM(WORD(index), CD_LBSELCHANGE));
}

void command(FileDialog& d, WORD id, WORD code) {
    switch (id) {
    case IDOK:
        // Enter in the folders list arrives as IDOK, so the focus decides whether it opens the
        // selected folder or takes the typed name.
        if (GetFocus() == GetDlgItem(d.dialog, lst2))
            open_listed_folder(d);
        else
            choose_typed_name(d);
        break;
    case IDCANCEL:
        EndDialog(d.dialog, IDCANCEL);
        break;
    case pshHelp:
        if (d.ofn.hwndOwner)
            SendMessage(d.ofn.hwndOwner, d.help_message, d.dialog.value(), reinterpret_cast<LPARAM>(&d.ofn));
        break;
    case lst1:
        // The first click of a double click has already put the name in the edit through
        // file_selected, so the double click can act as OK does.
        if (code == LBN_SELCHANGE)
            file_selected(d);
        else if (code == LBN_DBLCLK)
            choose_typed_name(d);
        break;
    case lst2:
        if (code == LBN_DBLCLK)
            open_listed_folder(d);
        break;
    case cmb1:
        if (code == CBN_SELCHANGE)
            filter_chosen(d);
        break;
    }
}

} // namespace

LRESULT file_dialog_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto& d = *reinterpret_cast<FileDialog*>(lParam);
        // The window and the registration come before start, because the messages that start sends
        // to the controls can bring notifications back here, and those need state_of to succeed.
        d.dialog = dialog;
        session_local<OpenDialogs>().dialogs.push_back(&d);
        start(d);
        // The hook receives the program's OPENFILENAME in lParam, not the FileDialog that came
        // with the message. Its answer then decides whether the dialog manager sets the default
        // focus.
        if (d.ofn.Flags & OFN_ENABLEHOOK)
            return d.ofn.lpfnHook(dialog, message, wParam, reinterpret_cast<LPARAM>(&d.ofn));
        return TRUE;
    }
    FileDialog* d = state_of(dialog);
    if (!d) { // the folders list is measured while the dialog is being made
        if (message == WM_MEASUREITEM)
            measure_folder_item(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return message == WM_MEASUREITEM;
    }
    if (d->ofn.Flags & OFN_ENABLEHOOK)
        if (UINT answer = d->ofn.lpfnHook(dialog, message, wParam, lParam))
            return answer;
    switch (message) {
    case WM_MEASUREITEM:
        measure_folder_item(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM: {
        auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Another owner-drawn control, such as one in a program's template, is not drawn here.
        if (item.CtlID != lst2)
            return FALSE;
        draw_folder_item(item);
        return TRUE;
    }
    case WM_COMMAND:
        // In the 16-bit packing wParam is the control's identifier and the high word of lParam the
        // notification code.
        command(*d, wParam, HIWORD(lParam));
        return TRUE;
    case WM_DESTROY:
        forget(dialog);
        return FALSE;
    }
    return FALSE;
}

} // namespace kx::platform
