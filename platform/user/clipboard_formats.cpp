// The registry of clipboard format names, which registered window messages share.
#include <win/clipboard.h>

#include "kernel/names.h"
#include "kernel/session.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kx::platform {
namespace {

// 0xC000 to 0xFFFF leaves room for 0x4000 names.
constexpr UINT first_registered_format = 0xC000;
constexpr std::size_t max_format_name = 255;

// Names in order of registration: format first_registered_format + i is names[i].
struct ClipboardFormatRegistry {
    // Names are only appended: removing or moving one would change the numbers that programs
    // already hold.
    std::vector<std::string> names;
};

std::vector<std::string>& registered_names() {
    return session_local<ClipboardFormatRegistry>().names;
}

} // namespace
} // namespace kx::platform

UINT RegisterClipboardFormat(LPCSTR formatName) {
    using namespace kx::platform;
    if (!formatName)
        return 0;
    const std::size_t length = std::strlen(formatName);
    if (length == 0 || length > max_format_name)
        return 0;
    auto& names = registered_names();
    // A known name gives its old number again, which is how two programs using the same name agree
    // on a format.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (same_name(names[i], formatName))
            return static_cast<UINT>(first_registered_format + i);
    // Full once 0x4000 names are in: the last, at index 0x3FFF, got 0xFFFF.
    if (names.size() > 0xFFFFu - first_registered_format)
        return 0;
    names.emplace_back(formatName, length);
    return static_cast<UINT>(first_registered_format + names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPSTR formatName, int maxCount) {
    using namespace kx::platform;
    const auto& names = registered_names();
    // Below 0xC000 this wraps to a huge index; the test that follows turns such formats away
    // before the index is used.
    const std::size_t index = static_cast<std::size_t>(format) - first_registered_format;
    if (format < first_registered_format || index >= names.size() || !formatName || maxCount <= 0)
        return 0;
    const std::string& name = names[index];
    // One byte is kept for the closing zero: a name of 6 letters with a maxCount of 4 is cut to 3
    // letters, and 3 is returned.
    const std::size_t count = std::min(name.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(formatName, name.data(), count);
    formatName[count] = '\0';
    return static_cast<int>(count);
}

UINT RegisterWindowMessage(LPCSTR name) {
    return RegisterClipboardFormat(name);
}
