// GetTempFileName: unique names in the session's temporary directory.
#include <win/tempfile.h>

#include "entry_points.h"
#include "kernel/session.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace kx::platform {
namespace {

struct TempNameCounter {
    UINT next = 1;
};

std::string compose_temp_name(LPCSTR prefix, UINT unique) {
    char file[16];
    std::snprintf(file, sizeof file, "%.3s%04X.TMP", prefix ? prefix : "", unique);
    return (temp_directory() / file).string();
}

bool fits(const std::string& name) {
    return name.size() < static_cast<std::size_t>(KX_TEMP_NAME_SIZE);
}

// Creates the file only when it does not exist yet.
bool create_exclusively(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "wbx");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// Picks the next number whose file does not exist yet and creates that file; 0 when there is none.
UINT create_unique_file(LPCSTR prefix) {
    UINT& next = session_local<TempNameCounter>().next;
    for (unsigned attempts = 0; attempts < 0xFFFF; ++attempts) {
        const UINT candidate = next;
        next = static_cast<UINT>(next == 0xFFFF ? 1 : next + 1);
        const std::string name = compose_temp_name(prefix, candidate);
        if (!fits(name))
            return 0;
        if (create_exclusively(name))
            return candidate;
    }
    return 0;
}

} // namespace
} // namespace kx::platform

int kx::api::GetTempFileName(BYTE, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
    using namespace kx::platform;
    if (!tempFileName)
        return 0;
    if (unique == 0)
        unique = create_unique_file(prefixString);
    const std::string name = compose_temp_name(prefixString, unique);
    if (unique == 0 || !fits(name))
        return 0;
    std::memcpy(tempFileName, name.c_str(), name.size() + 1);
    return unique;
}
