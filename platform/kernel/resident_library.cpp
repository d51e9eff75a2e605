/*
 * Loads a library at its first request in a session and answers later requests for the same name
 * from a per-session list.
 */
#include "kernel/module.h"

#include "kernel/names.h"
#include "kernel/session.h"

#include <algorithm>

namespace kx::platform {
namespace {

struct ResidentLibraries {
    std::vector<std::pair<std::string, HINSTANCE>> loaded;
};

constexpr WORD first_instance = 32; // load_library gives error codes below

} // namespace

HINSTANCE resident_library(std::string_view name) {
    auto& loaded = session_local<ResidentLibraries>().loaded;
    auto found = std::find_if(loaded.begin(), loaded.end(),
                              [&](const auto& entry) { return same_name(entry.first, name); });
    if (found != loaded.end())
        return found->second;
    HINSTANCE instance = module_registry().load_library(name);
    // A failed load is not put on the list, so the next request for that name tries again.
    if (instance.value() < first_instance)
        return HINSTANCE();
    loaded.emplace_back(name, instance);
    return instance;
}

} // namespace kx::platform
