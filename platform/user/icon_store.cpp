/*
 * Loads icon and cursor groups and keeps their bitmaps in a session table, keyed by the handle of
 * the loaded directory resource. load_icon_resource loads the directory and, when the table lacks
 * it, has read_image choose an image, load it and convert it. Lookups go through bitmaps_of, while
 * forget deletes the bitmaps and drops the entry; both are registered as callbacks when the
 * session's table is first built.
 */
#include "user/icon_store.h"

#include "kernel/resource_memory.h"
#include "kernel/session.h"
#include "user/icon_image.h"

#include <windows.h>

#include <map>

namespace kx::platform {
namespace {

std::optional<IconBitmaps> bitmaps_of(HICON icon);
void forget(HGLOBAL directory);

struct LoadedIcons {
    // DrawIcon and FreeResource reach the table through these; installed by every session that
    // loads an icon, since a test may change them in between.
    LoadedIcons() {
        set_icon_source(&bitmaps_of);
        set_discard_observer(&forget);
    }
    std::map<HGLOBAL, IconBitmaps> by_directory;
};

LoadedIcons& loaded_icons() {
    return session_local<LoadedIcons>();
}

std::optional<IconBitmaps> bitmaps_of(HICON icon) {
    // The table belongs to a session, so this is settled before loaded_icons is touched.
    if (!current_session())
        return std::nullopt;
    const auto& table = loaded_icons().by_directory;
    auto found = table.find(HGLOBAL(icon.value()));
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

void forget(HGLOBAL directory) {
    auto& table = loaded_icons().by_directory;
    auto found = table.find(directory);
    // Handles of other resources are ignored: the table holds only directories loaded here.
    if (found == table.end())
        return;
    delete_icon_bitmaps(found->second);
    table.erase(found);
}

// The bytes of a loaded resource while `use` looks at them.
template <class Use> auto with_locked(HINSTANCE instance, HRSRC resource, HGLOBAL loaded, Use&& use) {
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    // A failed lock reaches `use` as an empty span. The result must not point into the bytes,
    // since they are unlocked before it is returned.
    auto result =
        use(bytes ? std::span(bytes, SizeofResource(instance, resource)) : std::span<const std::uint8_t>());
    UnlockResource(loaded);
    return result;
}

// The bitmaps of the directory's image that suits the display.
std::optional<IconBitmaps> read_image(HINSTANCE instance, HRSRC directory, HGLOBAL loaded, IconKind kind) {
    const auto ordinal = with_locked(instance, directory, loaded, [&](std::span<const std::uint8_t> bytes) {
        return best_image(bytes, kind, image_for_display(kind));
    });
    if (!ordinal)
        return std::nullopt;
    HRSRC image =
        FindResource(instance, MAKEINTRESOURCE(*ordinal), kind == IconKind::icon ? RT_ICON : RT_CURSOR);
    HGLOBAL image_loaded = image ? LoadResource(instance, image) : HGLOBAL();
    if (!image_loaded)
        return std::nullopt;
    auto bitmaps = with_locked(instance, image, image_loaded, [&](std::span<const std::uint8_t> bytes) {
        return make_icon_bitmaps(bytes, kind);
    });
    // The bitmaps have their own copy of the pixels, so the image resource goes whether or not the
    // conversion worked.
    FreeResource(image_loaded);
    return bitmaps;
}

} // namespace

std::optional<IconBitmaps> loaded_icon_bitmaps(HICON icon) {
    return bitmaps_of(icon);
}

HICON load_icon_resource(HINSTANCE instance, LPCSTR name, IconKind kind) {
    HRSRC directory = FindResource(instance, name, kind == IconKind::icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    HGLOBAL loaded = directory ? LoadResource(instance, directory) : HGLOBAL();
    if (!loaded)
        return HICON();
    auto& table = loaded_icons().by_directory;
    // A repeated load that yields a known handle reuses its bitmaps, but its LoadResource still
    // counts, so each successful call needs its own FreeResource.
    if (!table.contains(loaded)) {
        auto bitmaps = read_image(instance, directory, loaded, kind);
        if (!bitmaps) {
            // Gives back the load taken above, so a failed call leaves none behind.
            FreeResource(loaded);
            return HICON();
        }
        table.emplace(loaded, *bitmaps);
    }
    return HICON(loaded.value());
}

} // namespace kx::platform
