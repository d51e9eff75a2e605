// GetFileTitle: the last name of a path.
#include <commdlg.h>

#include "commdlg/file_names.h"

#include <cstring>
#include <string_view>

// Returns 0 once the title is copied, a negative number for a name it refuses (a path ending in a
// separator has none), and otherwise the buffer size needed: 6 for "C:\A.TXT".
int GetFileTitle(LPCSTR file, LPSTR title, UINT size) {
    if (!file)
        return -1;
    std::string_view path = file;
    std::size_t start = path.find_last_of("\\/:");
    std::string_view name = path.substr(start == std::string_view::npos ? 0 : start + 1);
    if (!kx::platform::is_valid_file_name(name))
        return -1;
    if (!title || size < name.size() + 1)
        return static_cast<int>(name.size() + 1);
    std::memcpy(title, name.data(), name.size());
    title[name.size()] = '\0';
    return 0;
}
