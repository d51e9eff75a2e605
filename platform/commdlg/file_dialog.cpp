// GetOpenFileName and GetSaveFileName: the request checked, the dialog's starting place, the
// dialog run with COMMDLG's template or the program's.
#include "commdlg/file_dialog.h"

#include "commdlg/extended_error.h"
#include "commdlg/file_names.h"
#include "commdlg/folder_view.h"
#include "kernel/drive.h"

#include <dlgs.h>

#include <cstring>

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

// What a program's buffer holds up to its terminator, within its size.
std::string bounded_text(LPCSTR text, DWORD size) {
    return text ? std::string(text, strnlen(text, size)) : std::string();
}

// The error that keeps a request from being shown; 0 when it can be.
DWORD request_error(const OPENFILENAME* ofn) {
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME))
        return CDERR_STRUCTSIZE;
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook)
        return CDERR_NOHOOK;
    if (!ofn->lpstrFile || ofn->nMaxFile == 0)
        return CDERR_INITIALIZATION;
    if (ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) {
        if (!ofn->hInstance)
            return CDERR_NOHINSTANCE;
        if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE)
            return 0;
        if (!ofn->lpTemplateName)
            return CDERR_NOTEMPLATE;
        if (!FindResource(ofn->hInstance, ofn->lpTemplateName, RT_DIALOG))
            return CDERR_FINDRESFAILURE;
    }
    return 0;
}

// The custom filter first (when its buffer holds patterns), then the program's pairs.
void read_all_filters(FileDialog& d) {
    const OPENFILENAME& ofn = d.ofn;
    if (ofn.lpstrCustomFilter && ofn.nMaxCustFilter) {
        FileFilter custom{bounded_text(ofn.lpstrCustomFilter, ofn.nMaxCustFilter), {}};
        DWORD used = DWORD(custom.text.size() + 1);
        if (used < ofn.nMaxCustFilter)
            custom.patterns = bounded_text(ofn.lpstrCustomFilter + used, ofn.nMaxCustFilter - used);
        if (!custom.patterns.empty()) {
            d.has_custom_filter = true;
            d.typed_patterns = custom.patterns;
            d.filters.push_back(std::move(custom));
        }
    }
    for (FileFilter& filter : read_filters(ofn.lpstrFilter))
        d.filters.push_back(std::move(filter));
    d.patterns =
        d.filters.empty() ? "*.*" : d.filters[std::size_t(d.filter_position(ofn.nFilterIndex))].patterns;
}

// The folder: the one lpstrFile names, else lpstrInitialDir, else the current directory when it is
// on the drive, else the drive's root. The name: lpstrFile's last part; patterns there become the
// files list's. False for a starting name that names nothing the dialog can show.
bool find_starting_place(FileDialog& d) {
    const OPENFILENAME& ofn = d.ofn;
    std::error_code error;
    fs::path current = fs::current_path(error);
    d.folder = !error && drive_path_of(current) ? fs::weakly_canonical(current, error) : drive_root();
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        if (auto folder = folder_on_drive(ofn.lpstrInitialDir, d.folder))
            d.folder = *folder;
    std::string file = bounded_text(ofn.lpstrFile, ofn.nMaxFile);
    if (file.size() == ofn.nMaxFile)
        return false; // no terminator within the buffer
    std::size_t cut = file.find_last_of("\\/:");
    std::string place = cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
    std::string name = file.substr(place.size());
    if (!place.empty()) {
        auto folder = folder_on_drive(place, d.folder);
        if (!folder)
            return false;
        d.folder = *folder;
    }
    if (has_wildcards(name)) {
        d.patterns = d.typed_patterns = name;
        return true;
    }
    if (!name.empty() && !(ofn.Flags & OFN_NOVALIDATE) && !is_valid_file_name(name))
        return false;
    d.initial_name = name;
    return true;
}

BOOL run_file_dialog(OPENFILENAME* ofn, bool saving) {
    set_extended_error(0);
    if (DWORD error = request_error(ofn)) {
        set_extended_error(error);
        return FALSE;
    }
    FileDialog d{*ofn, saving, HWND(), {}};
    read_all_filters(d);
    if (!find_starting_place(d)) {
        set_extended_error(FNERR_INVALIDFILENAME);
        return FALSE;
    }
    d.file_ok_message = RegisterWindowMessage(FILEOKSTRING);
    d.help_message = RegisterWindowMessage(HELPMSGSTRING);
    d.selection_message = RegisterWindowMessage(LBSELCHSTRING);
    HINSTANCE library = commdlg_instance();
    if (!library) {
        set_extended_error(CDERR_INITIALIZATION);
        return FALSE;
    }
    auto param = reinterpret_cast<LPARAM>(&d);
    int result;
    if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE)
        result = DialogBoxIndirectParam(library, HGLOBAL(ofn->hInstance.value()), ofn->hwndOwner,
                                        &file_dialog_procedure, param);
    else if (ofn->Flags & OFN_ENABLETEMPLATE)
        result = DialogBoxParam(ofn->hInstance, ofn->lpTemplateName, ofn->hwndOwner, &file_dialog_procedure,
                                param);
    else
        result = DialogBoxParam(library, MAKEINTRESOURCE(FILEOPENORD), ofn->hwndOwner, &file_dialog_procedure,
                                param);
    set_extended_error(result == -1 ? DWORD(CDERR_DIALOGFAILURE) : d.error);
    return result == IDOK;
}

} // namespace

int FileDialog::filter_position(DWORD index) const {
    std::int64_t position = has_custom_filter ? std::int64_t(index) : std::int64_t(index) - 1;
    return position >= 0 && position < std::int64_t(filters.size()) ? int(position) : 0;
}

std::string FileDialog::title() const {
    char text[256];
    int length = GetWindowText(dialog, text, sizeof text);
    return std::string(text, std::size_t(length > 0 ? length : 0));
}

} // namespace kx::platform

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return kx::platform::run_file_dialog(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return kx::platform::run_file_dialog(ofn, true);
}
