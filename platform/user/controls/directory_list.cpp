// Lists of files for list boxes and combo boxes (LB_DIR, CB_DIR, DlgDirList and the selection
// calls). Names are Linux paths; the current directory is the process's, which relative names
// of the DOS file calls resolve against too.
#include "user/controls/directory_list.h"

#include "kernel/profile_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

// A leading dot is the only sign of a hidden file; the iterator below never yields "." or "..", so
// neither reaches this test.
bool is_hidden(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

// What the DDL_ bits ask for: files of some kinds (unless DDL_EXCLUSIVE left only directories),
// directories in brackets.
std::vector<std::string> entries(UINT attrs, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code error;
    fs::path here = fs::current_path(error);
    if (error)
        return names;
    // DDL_EXCLUSIVE drops the files unless an attribute bit asks for them: DDL_EXCLUSIVE |
    // DDL_DIRECTORY lists directories alone, and adding DDL_ARCHIVE brings the files back.
    bool files = !(attrs & DDL_EXCLUSIVE) || (attrs & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE));
    if ((attrs & DDL_DIRECTORY) && here.has_parent_path() && here != here.root_path())
        names.push_back("[..]");
    // A directory that cannot be opened yields an end iterator through the error code, so the list
    // then holds at most "[..]".
    for (const fs::directory_entry& entry : fs::directory_iterator(here, error)) {
        std::string name = entry.path().filename().string();
        bool hidden = is_hidden(name);
        if (hidden && !(attrs & DDL_HIDDEN))
            continue;
        std::error_code kind_error;
        // The test follows symbolic links, so a link to a directory is listed in brackets.
        // Directories are not held against the pattern.
        if (entry.is_directory(kind_error)) {
            if (attrs & DDL_DIRECTORY)
                names.push_back("[" + name + "]");
            continue;
        }
        // Read-only means that this process may not write the file, whatever its mode bits say for
        // others. A link with no target fails here too and counts as read-only.
        bool read_only = access(entry.path().c_str(), W_OK) != 0;
        if (!files || !matches_dos_pattern(name, pattern) || (read_only && !(attrs & DDL_READONLY)))
            continue;
        names.push_back(name);
    }
    // Byte order puts "[" after the capitals and before the small letters: "README", "[src]",
    // "main.c".
    std::sort(names.begin(), names.end());
    return names;
}

// The directory and the pattern of a spec ("sub\*.txt", "..", "*.*"); none when the directory
// part names no directory.
struct SplitSpec {
    fs::path directory;
    std::string pattern;
};

// Cuts the spec at its last slash once backslashes are turned round: "docs\a*.txt" gives directory
// "docs" and pattern "a*.txt".
std::optional<SplitSpec> split(std::string spec) {
    std::replace(spec.begin(), spec.end(), '\\', '/');
    if (spec.empty())
        spec = "*.*";
    std::error_code error;
    // The whole spec is tried as a directory first; otherwise "sub" or ".." would be taken for a
    // pattern in the current directory.
    if (fs::is_directory(spec, error))
        return SplitSpec{spec, "*.*"};
    auto slash = spec.rfind('/');
    if (slash == std::string::npos)
        return SplitSpec{".", spec};
    // For "/a*" the slash is at 0 and the part before it is empty, so the root has to be named
    // outright.
    std::string directory = slash == 0 ? "/" : spec.substr(0, slash);
    std::string pattern = spec.substr(slash + 1);
    if (!fs::is_directory(directory, error))
        return std::nullopt;
    return SplitSpec{directory, pattern.empty() ? "*.*" : pattern};
}

// DlgDirList and DlgDirListComboBox: the list filled by `fill`, the static showing where.
int list_directory(HWND dialog, LPSTR spec, int list_id, int static_id, UINT attrs, UINT reset, UINT dir) {
    auto parts = split(spec ? spec : "");
    if (!parts)
        return FALSE;
    std::error_code error;
    // This moves the whole process, and must come before the fill and the static: both read the
    // current directory, and the list is sent only the pattern.
    fs::current_path(parts->directory, error);
    if (error)
        return FALSE;
    // The caller's buffer size is unknown, so its old text is the only proven room: "sub" is
    // overwritten with "*.*", while ".." is too short and stays as it was.
    if (spec && parts->pattern.size() <= std::strlen(spec))
        std::strcpy(spec, parts->pattern.c_str()); // never longer than what was there
    if (list_id) {
        HWND list = GetDlgItem(dialog, list_id);
        SendMessage(list, reset, 0, 0);
        // The pattern pointer belongs to `parts`, which outlives the call because SendMessage
        // returns only when the list is done with it.
        SendMessage(list, dir, static_cast<WPARAM>(attrs & ~DDL_POSTMSGS),
                    reinterpret_cast<LPARAM>(parts->pattern.c_str()));
    }
    if (static_id)
        SetWindowText(GetDlgItem(dialog, static_id), fs::current_path(error).string().c_str());
    return TRUE;
}

// The selected name with a directory's brackets gone and a "\" after it.
BOOL select_name(const std::string& chosen, LPSTR name, int size) {
    // "[sub]" gives "sub\" and TRUE, "a.txt" gives itself and FALSE. A result too long for `size`
    // is cut to size - 1 characters and still terminated; the return value does not tell of the
    // cut.
    bool directory = chosen.size() >= 2 && chosen.front() == '[' && chosen.back() == ']';
    std::string result = directory ? chosen.substr(1, chosen.size() - 2) + "\\" : chosen;
    if (name && size > 0) {
        std::size_t n = std::min(result.size(), std::size_t(size) - 1);
        std::memcpy(name, result.data(), n);
        name[n] = '\0';
    }
    return directory;
}

// The three message numbers let one routine serve list boxes and combo boxes. Without a selection
// the index is -1, the length query answers with an error, and the empty text makes select_name
// write an empty string.
std::string selected_text(HWND control, UINT get_current, UINT get_length, UINT get_text) {
    auto index = static_cast<WPARAM>(SendMessage(control, get_current, 0, 0));
    LRESULT length = SendMessage(control, get_length, index, 0);
    if (length < 0)
        return {};
    std::string text(std::size_t(length) + 1, '\0');
    SendMessage(control, get_text, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The size assumed by the selection calls that take none: their callers must provide 128 bytes,
// for 127 characters and the terminator.
constexpr int dos_path_size = 128;

} // namespace

// Matches greedily and falls back to the latest star, letting it swallow one more character after
// each mismatch. For "*.txt" and "a.b.txt" the first "." matches, "b" fails against "t", and the
// star grows until the second "." fits.
bool matches_dos_pattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*")
        return true;
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || upper_case_1252(pattern[p]) == upper_case_1252(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars and dots left over match nothing, so "readme.*" takes "README", which has no dot.
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '.'))
        ++p;
    return p == pattern.size();
}

// A negative answer from add() ends the fill and is returned, with the names added before it left
// in the box. When no name qualifies the answer is LB_ERR.
LRESULT add_directory_entries(list::ListBox& box, UINT attrs, LPCSTR pattern) {
    LRESULT last = LB_ERR;
    for (const std::string& name : entries(attrs, pattern && *pattern ? pattern : "*.*")) {
        last = box.add(name, 0);
        if (last < 0)
            return last;
    }
    return last;
}

} // namespace kx::platform

using namespace kx::platform;

int DlgDirList(HWND dialog, LPSTR pathSpec, int listBox, int staticPath, UINT fileType) {
    return list_directory(dialog, pathSpec, listBox, staticPath, fileType, LB_RESETCONTENT, LB_DIR);
}

int DlgDirListComboBox(HWND dialog, LPSTR pathSpec, int comboBox, int staticPath, UINT fileType) {
    return list_directory(dialog, pathSpec, comboBox, staticPath, fileType, CB_RESETCONTENT, CB_DIR);
}

BOOL DlgDirSelectEx(HWND dialog, LPSTR name, int size, int listBox) {
    HWND list = GetDlgItem(dialog, listBox);
    return select_name(selected_text(list, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT), name, size);
}

BOOL DlgDirSelect(HWND dialog, LPSTR name, int listBox) {
    return DlgDirSelectEx(dialog, name, dos_path_size, listBox);
}

BOOL DlgDirSelectComboBoxEx(HWND dialog, LPSTR name, int size, int comboBox) {
    HWND combo = GetDlgItem(dialog, comboBox);
    return select_name(selected_text(combo, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT), name, size);
}

BOOL DlgDirSelectComboBox(HWND dialog, LPSTR name, int comboBox) {
    return DlgDirSelectComboBoxEx(dialog, name, dos_path_size, comboBox);
}
