#include "commdlg/file_choice.h"

#include "commdlg/file_names.h"
#include "commdlg/folder_view.h"
#include "commdlg/res/commdlg_texts.h"
#include "kernel/drive.h"
#include "kernel/profile_text.h"

#include <dlgs.h>

#include <cstring>

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

std::string edit_text(HWND dialog) {
    HWND edit = GetDlgItem(dialog, edt1);
    std::string text(std::size_t(GetWindowTextLength(edit)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(edit, text.data(), int(text.size()))));
    return std::string(trim_blanks(text));
}

// One of COMMDLG's texts about a name, in a box titled as the dialog: the answer.
int tell(const FileDialog& d, UINT text_id, const std::string& name, UINT style) {
    std::string text = commdlg_text(text_id);
    if (std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return MessageBox(d.dialog, text.c_str(), d.title().c_str(), style);
}

void refuse(const FileDialog& d, UINT text_id, const std::string& name) {
    tell(d, text_id, name, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(d.dialog, edt1));
    SendDlgItemMessage(d.dialog, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

bool confirmed(const FileDialog& d, UINT text_id, const std::string& name) {
    return tell(d, text_id, name, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// A name typed without extension gets the default one, unless only the name as typed exists. A
// default extension that could be no file's (wildcards in it) is not added.
fs::path with_default_extension(const FileDialog& d, const fs::path& target) {
    LPCSTR extension = d.ofn.lpstrDefExt;
    std::string name = target.filename().string();
    if (!extension || !*extension || name.find('.') != std::string::npos ||
        !is_valid_file_name(name + "." + extension))
        return target;
    fs::path extended = target.parent_path() / (name + "." + extension);
    std::error_code error;
    if (fs::is_regular_file(target, error) && !fs::exists(extended, error))
        return target;
    return extended;
}

// A file that its owner may not write, whoever runs the session.
bool is_read_only(const fs::path& file) {
    std::error_code error;
    return (fs::status(file, error).permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool fits(const std::string& text, DWORD size) {
    return text.size() < size;
}

void copy_text(LPSTR into, const std::string& text) {
    std::memcpy(into, text.c_str(), text.size() + 1);
}

// The custom filter's patterns become the last ones the user typed, when they fit its buffer.
void keep_typed_patterns(const FileDialog& d) {
    const OPENFILENAME& ofn = d.ofn;
    if (!ofn.lpstrCustomFilter || d.typed_patterns.empty())
        return;
    std::size_t text = strnlen(ofn.lpstrCustomFilter, ofn.nMaxCustFilter);
    if (text + 1 + d.typed_patterns.size() + 2 > ofn.nMaxCustFilter)
        return;
    copy_text(ofn.lpstrCustomFilter + text + 1, d.typed_patterns);
    ofn.lpstrCustomFilter[text + 1 + d.typed_patterns.size() + 1] = '\0';
}

// The answer into the program's structure, then the hook's last word: the dialog ends unless the
// hook keeps it open. Buffers too small for the answer end it with FNERR_BUFFERTOOSMALL.
void finish(FileDialog& d, const std::string& path, const fs::path& host) {
    OPENFILENAME& ofn = d.ofn;
    std::string title = path.substr(path.rfind('\\') + 1);
    if (!fits(path, ofn.nMaxFile) || (ofn.lpstrFileTitle && !fits(title, ofn.nMaxFileTitle))) {
        if (!fits(path, ofn.nMaxFile) && ofn.nMaxFile >= 2) {
            WORD needed = WORD(std::min<std::size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed); // the size it needs, as Windows tells it
        }
        d.error = FNERR_BUFFERTOOSMALL;
        EndDialog(d.dialog, IDABORT);
        return;
    }
    copy_text(ofn.lpstrFile, path);
    if (ofn.lpstrFileTitle)
        copy_text(ofn.lpstrFileTitle, title);
    std::string_view extension = extension_of(title);
    ofn.nFileOffset = UINT(path.size() - title.size());
    ofn.nFileExtension = UINT(path.size() - extension.size());
    if (!(ofn.Flags & OFN_HIDEREADONLY))
        ofn.Flags =
            IsDlgButtonChecked(d.dialog, chx1) ? ofn.Flags | OFN_READONLY : ofn.Flags & ~DWORD(OFN_READONLY);
    bool different = ofn.lpstrDefExt && *ofn.lpstrDefExt && !equal_ignoring_case(extension, ofn.lpstrDefExt);
    ofn.Flags = different ? ofn.Flags | OFN_EXTENSIONDIFFERENT : ofn.Flags & ~DWORD(OFN_EXTENSIONDIFFERENT);
    LRESULT position = SendDlgItemMessage(d.dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (position >= 0)
        ofn.nFilterIndex = d.filter_index(int(position));
    keep_typed_patterns(d);
    if ((ofn.Flags & OFN_ENABLEHOOK) &&
        ofn.lpfnHook(d.dialog, d.file_ok_message, 0, reinterpret_cast<LPARAM>(&ofn)))
        return;
    if (!(ofn.Flags & OFN_NOCHANGEDIR)) {
        std::error_code ignored;
        fs::current_path(host.parent_path(), ignored);
    }
    EndDialog(d.dialog, IDOK);
}

// Patterns, with or without a folder before them: the folder opens and the files list shows them.
void apply_patterns(FileDialog& d, const std::string& text, std::size_t name_start) {
    if (name_start > 0) {
        auto folder = folder_on_drive(text.substr(0, name_start), d.folder);
        if (!folder) {
            refuse(d, IDS_PATH_NOT_FOUND, text);
            return;
        }
        d.folder = *folder;
    }
    d.patterns = d.typed_patterns = text.substr(name_start);
    show_folder(d);
    SetDlgItemText(d.dialog, edt1, d.patterns.c_str());
}

void choose_file(FileDialog& d, const std::string& text, fs::path target) {
    const DWORD flags = d.ofn.Flags;
    std::error_code error;
    bool folder_exists = existing_folder(target.parent_path()).has_value();
    if (!folder_exists && (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
        refuse(d, IDS_PATH_NOT_FOUND, text);
        return;
    }
    if (!(flags & OFN_NOVALIDATE) && !is_valid_file_name(target.filename().string())) {
        refuse(d, IDS_INVALID_NAME, text);
        return;
    }
    target = with_default_extension(d, target);
    auto path = drive_path_of(target);
    if (!path) { // a link that leads off the drive
        refuse(d, IDS_INVALID_NAME, text);
        return;
    }
    bool exists = fs::is_regular_file(target, error);
    if (!exists && (flags & OFN_FILEMUSTEXIST)) {
        refuse(d, IDS_FILE_NOT_FOUND, *path);
        return;
    }
    if (!exists && (flags & OFN_CREATEPROMPT) && !confirmed(d, IDS_CREATE, *path))
        return;
    if (exists && d.saving && (flags & OFN_OVERWRITEPROMPT) && !confirmed(d, IDS_REPLACE, *path))
        return;
    if (exists && (flags & OFN_NOREADONLYRETURN) && is_read_only(target)) {
        refuse(d, IDS_READ_ONLY, *path);
        return;
    }
    finish(d, *path, target);
}

} // namespace

void choose_typed_name(FileDialog& d) {
    std::string text = edit_text(d.dialog);
    if (text.empty())
        return;
    std::size_t cut = text.find_last_of("\\/:");
    std::size_t name_start = cut == std::string::npos ? 0 : cut + 1;
    if (has_wildcards(std::string_view(text).substr(name_start))) {
        apply_patterns(d, text, name_start);
        return;
    }
    auto target = host_path_on_drive(text, d.folder);
    if (!target) {
        refuse(d, IDS_INVALID_NAME, text);
        return;
    }
    if (auto folder = existing_folder(*target)) {
        d.folder = *folder;
        show_folder(d);
        SetDlgItemText(d.dialog, edt1, d.patterns.c_str());
        return;
    }
    choose_file(d, text, *target);
}

} // namespace kx::platform
