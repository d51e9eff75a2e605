/*
 * Keeps a process-wide catalog of module images under upper-case names, so that lookups ignore
 * case. An image and its resources may be registered separately and in either order, and both
 * calls fill the same entry. One mutex guards the map in every registration and lookup.
 */
#include "kernel/catalog.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace kx::platform {
namespace {

struct Catalog {
    std::mutex mutex;
    std::map<std::string, kxhost::ModuleImage> images;
};

Catalog& catalog() {
    static Catalog* instance = new Catalog; // lives as long as the code that registered into it
    return *instance;
}

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

// Creates the entry if it is absent. The caller must already hold the catalog's mutex.
kxhost::ModuleImage& entry(Catalog& cat, std::string_view name) {
    auto& image = cat.images[upper(name)];
    image.name = upper(name);
    return image;
}

} // namespace

const kxhost::ModuleImage* find_catalog_image(std::string_view name) {
    auto& cat = catalog();
    std::lock_guard lock(cat.mutex);
    auto found = cat.images.find(upper(name));
    // Map nodes stay in place, so the pointer survives later insertions.
    return found == cat.images.end() ? nullptr : &found->second;
}

std::string module_name_of(std::string_view file_name) {
    auto slash = file_name.find_last_of("\\/:");
    if (slash != std::string_view::npos)
        file_name.remove_prefix(slash + 1);
    // Cuts at the first dot, not the last: "C:\APP\demo.v2.dll" becomes "DEMO".
    auto dot = file_name.find('.');
    if (dot != std::string_view::npos)
        file_name = file_name.substr(0, dot);
    return upper(file_name);
}

} // namespace kx::platform

namespace kxhost {

void register_image(ModuleImage image) {
    auto& cat = kx::platform::catalog();
    std::lock_guard lock(cat.mutex);
    auto& target = kx::platform::entry(cat, image.name);
    // What was registered earlier is saved before the assignment overwrites it. Old resources
    // return only if the new image has none, while old exports are appended after the new ones.
    auto resources = target.resources;
    auto exports = std::move(target.exports);
    target = std::move(image);
    target.name = kx::platform::upper(target.name);
    if (target.resources.empty())
        target.resources = resources;
    target.exports.insert(target.exports.end(), exports.begin(), exports.end());
}

void register_resources(std::string_view module, std::span<const std::uint8_t> resources) {
    auto& cat = kx::platform::catalog();
    std::lock_guard lock(cat.mutex);
    kx::platform::entry(cat, module).resources = resources;
}

} // namespace kxhost
