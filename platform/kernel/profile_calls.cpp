// The profile calls of KERNEL over the session's profile store.
#include <win/profile.h>

#include "entry_points.h"
#include "kernel/profile_answers.h"
#include "kernel/profile_store.h"
#include "kernel/session.h"

namespace kx::platform {
namespace {

// Profile calls made while no session runs (memory allocations of static initialisers) see no files.
ProfileStore* profile_store() {
    return current_session() ? &session_local<ProfileStore>() : nullptr;
}

const ProfileFile& no_file() {
    // Static, so that the reference stays valid after the return. Its callers can then query a
    // file in every case without testing for null.
    static const ProfileFile empty;
    return empty;
}

const ProfileFile& windows_profile() {
    ProfileStore* store = profile_store();
    return store ? store->read(store->windows_profile()) : no_file();
}

const ProfileFile& private_profile(LPCSTR name) {
    ProfileStore* store = profile_store();
    // Without a session or a file name the query runs against the empty file, so the caller gets
    // its default or an empty list.
    if (!store || !name || !*name)
        return no_file();
    return store->read(store->private_profile(name));
}

// A null app lists the sections and a null key lists the keys of one section; only with both is a
// value looked up. A null fallback counts as an empty string.
int get_string(const ProfileFile& file, LPCSTR app, LPCSTR key, LPCSTR fallback, LPSTR returned, int size) {
    if (!app)
        return copy_profile_list(file.sections(), returned, size);
    if (!key)
        return copy_profile_list(file.keys(app), returned, size);
    return copy_profile_string(file.value(app, key).value_or(fallback ? fallback : ""), returned, size);
}

UINT get_number(const ProfileFile& file, LPCSTR app, LPCSTR key, int fallback) {
    // The same default serves a missing entry and a value that does not start with a number. A
    // negative default wraps to its unsigned counterpart.
    const auto default_number = static_cast<UINT>(fallback);
    // A null app or key gives the default here, whereas get_string would answer with a list.
    const auto value = app && key ? file.value(app, key) : std::nullopt;
    return value ? profile_number(*value, default_number) : default_number;
}

// The null arguments choose the action: no key erases the whole section, no value erases the one
// key, and with all three given the value is set. The result of the store's edit is passed back to
// the caller.
BOOL write_string(ProfileStore& store, const std::filesystem::path& file, LPCSTR app, LPCSTR key,
                  LPCSTR value) {
    if (!app) {
        // A null app is accepted only when key and value are null too. That call changes no entry;
        // it makes the store forget the file.
        if (key || value)
            return FALSE;
        store.forget(file);
        return TRUE;
    }
    if (!key)
        return store.edit(file, [&](ProfileFile& profile) { return profile.erase(app); });
    if (!value)
        return store.edit(file, [&](ProfileFile& profile) { return profile.erase(app, key); });
    // Checked before the edit starts, so a refused section, key or value does not reach the store.
    // Erasing skips these checks, as it adds no text.
    if (!ProfileFile::is_writable_section(app) || !ProfileFile::is_writable_key(key) ||
        !ProfileFile::is_writable_value(value))
        return FALSE;
    return store.edit(file, [&](ProfileFile& profile) { return profile.set(app, key, value); });
}

} // namespace
} // namespace kx::platform

using namespace kx::platform;

int kx::api::GetProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returned, int size) {
    return get_string(windows_profile(), appName, keyName, defaultValue, returned, size);
}

int kx::api::GetPrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returned,
                                     int size, LPCSTR fileName) {
    return get_string(private_profile(fileName), appName, keyName, defaultValue, returned, size);
}

UINT kx::api::GetProfileInt(LPCSTR appName, LPCSTR keyName, int defaultValue) {
    return get_number(windows_profile(), appName, keyName, defaultValue);
}

UINT kx::api::GetPrivateProfileInt(LPCSTR appName, LPCSTR keyName, int defaultValue, LPCSTR fileName) {
    return get_number(private_profile(fileName), appName, keyName, defaultValue);
}

BOOL kx::api::WriteProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR value) {
    ProfileStore* store = profile_store();
    // While no session runs there is no store to write to, and the call fails.
    return store ? write_string(*store, store->windows_profile(), appName, keyName, value) : FALSE;
}

BOOL kx::api::WritePrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR value, LPCSTR fileName) {
    ProfileStore* store = profile_store();
    // A missing file name fails the write, where the reading calls treat it as an empty file.
    if (!store || !fileName || !*fileName)
        return FALSE;
    return write_string(*store, store->private_profile(fileName), appName, keyName, value);
}
