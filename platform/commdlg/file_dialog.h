// The open and save dialogs: what one of them knows while it runs.
#pragma once

#include "commdlg/filters.h"

#include <commdlg.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kx::platform {

struct FileDialog {
    OPENFILENAME& ofn;
    bool saving;
    HWND dialog;
    std::vector<FileFilter> filters; // the custom filter first when there is one
    bool has_custom_filter = false;
    std::string patterns;         // those the files list shows now
    std::string typed_patterns;   // the last patterns the user typed, for the custom filter
    std::filesystem::path folder; // a host path on drive C:, as the folders list shows it
    std::string initial_name;     // the name the file name edit starts with
    UINT file_ok_message = 0;     // FILEOKSTRING
    UINT help_message = 0;        // HELPMSGSTRING
    UINT selection_message = 0;   // LBSELCHSTRING
    DWORD error = 0;              // why the dialog ended without a name

    // The filter index of OPENFILENAME for a position in the filters combo box, and back.
    DWORD filter_index(int position) const {
        return has_custom_filter ? DWORD(position) : DWORD(position + 1);
    }
    int filter_position(DWORD index) const;
    // The title of the dialog's own message boxes.
    std::string title() const;
};

// The dialog procedure of both dialogs; the dialog's state comes with WM_INITDIALOG.
LRESULT file_dialog_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// COMMDLG's instance in the session (its templates and texts), loaded on first use.
HINSTANCE commdlg_instance();
// One of COMMDLG's texts; empty when it has none of that number.
std::string commdlg_text(UINT id);

} // namespace kx::platform
