// FindResource, LoadResource, LockResource, UnlockResource, SizeofResource, FreeResource and
// LoadString over the compiled resources of the session's modules.
#include "entry_points.h"
#include "kernel/module.h"
#include "kernel/resource_image.h"
#include "kernel/resource_memory.h"
#include "kernel/rollback.h"
#include "kernel/session.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace kx::platform {
namespace {

constexpr WORD string_type = 6;

// A resource that FindResource handed out: its data inside the module's image, and its one
// loaded copy while loads are outstanding.
struct FoundResource {
    std::span<const std::uint8_t> data;
    HGLOBAL loaded;
    // loaded is meaningful only while this is above zero.
    int loads = 0;
};

// found holds the resources behind the handles. by_data leads from a data address to the handle
// given out for it, so that repeated finds agree, and loaded leads from a memory block back to its
// resource, because FreeResource is given only the block.
struct ResourceState {
    HandleTable<HRSRC, FoundResource> found;
    std::map<const std::uint8_t*, HRSRC> by_data;
    std::map<HGLOBAL, HRSRC> loaded;
};

ResourceState& state() {
    return session_local<ResourceState>();
}

// The data of `resource` when it belongs to the module of `instance`.
FoundResource* resource_of(HINSTANCE instance, HRSRC resource) {
    FoundResource* found = state().found.find(resource);
    if (!found)
        return nullptr;
    auto image = module_resources(instance);
    // Rejects a handle found in another module, and any handle when the module has no resources.
    bool inside = !image.empty() && found->data.data() >= image.data() &&
                  found->data.data() + found->data.size() <= image.data() + image.size();
    return inside ? found : nullptr;
}

} // namespace

} // namespace kx::platform

using namespace kx::platform;

HRSRC kx::api::FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    // MAKEINTRESOURCE(0) is a null pointer too, so number 0 given that way finds nothing.
    if (!name || !type)
        return HRSRC();
    auto image = module_resources(instance);
    auto place = find_resource(image, ResourceName::from(type), ResourceName::from(name));
    if (!place)
        return HRSRC();
    auto data = image.subspan(place->offset, place->size);
    ResourceState& s = state();
    // A handle stands for one span of a module's image: a module loaded anew may put other
    // resources at the same address.
    auto known = s.by_data.find(data.data());
    // The address alone does not prove a match. If the size differs, a new handle is added below
    // and takes over the address in by_data.
    if (known != s.by_data.end())
        if (const FoundResource* found = s.found.find(known->second);
            found && found->data.size() == data.size())
            return known->second;
    HRSRC handle = s.found.add(std::make_unique<FoundResource>(FoundResource{data, HGLOBAL()}));
    if (!handle)
        return HRSRC();
    // Inserting into by_data can throw; the rollback stands ready to take the new handle out again
    // until commit is reached.
    Rollback forget([&] { s.found.remove(handle); });
    s.by_data[data.data()] = handle;
    forget.commit();
    return handle;
}

HGLOBAL kx::api::LoadResource(HINSTANCE instance, HRSRC resource) {
    FoundResource* found = resource_of(instance, resource);
    if (!found)
        return HGLOBAL();
    // Only the first load copies the data; later ones raise the count and return the same block.
    // After two loads the first FreeResource brings the count to 1 and keeps the block, the second
    // brings it to 0 and frees it.
    if (found->loads == 0) {
        HGLOBAL block = allocate_resource_memory(found->data);
        if (!block)
            return HGLOBAL();
        Rollback discard([&] { free_resource_memory(block); });
        state().loaded[block] = resource;
        discard.commit();
        found->loaded = block;
    }
    ++found->loads;
    return found->loaded;
}

LPVOID kx::api::LockResource(HGLOBAL resource) {
    return lock_resource_memory(resource);
}

BOOL kx::api::UnlockResource(HGLOBAL resource) {
    return unlock_resource_memory(resource);
}

DWORD kx::api::SizeofResource(HINSTANCE instance, HRSRC resource) {
    FoundResource* found = resource_of(instance, resource);
    // The size comes from the image, so it excludes the zero byte that a loaded copy carries at
    // its end.
    return found ? static_cast<DWORD>(found->data.size()) : 0;
}

BOOL kx::api::FreeResource(HGLOBAL resource) {
    ResourceState& s = state();
    auto loaded = s.loaded.find(resource);
    // The result is inverted compared with most calls: TRUE means the handle was not a loaded
    // resource, FALSE that the release was accepted, whether or not it was the last one.
    if (loaded == s.loaded.end())
        return TRUE;
    FoundResource* found = s.found.find(loaded->second);
    if (found && --found->loads > 0)
        return FALSE;
    free_resource_memory(resource);
    if (found)
        found->loaded = HGLOBAL();
    s.loaded.erase(loaded);
    return FALSE;
}

int kx::api::LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max) {
    if (!buffer || max <= 0)
        return 0;
    auto image = module_resources(instance);
    // Strings are stored in blocks of 16, numbered from 1: id 35 lies in block 35 / 16 + 1 = 3, at
    // index 35 % 16 = 3.
    auto block =
        find_resource(image, ResourceName::number(string_type), ResourceName::number(WORD(id / 16 + 1)));
    if (!block)
        return 0;
    auto strings = image.subspan(block->offset, block->size);
    std::size_t at = 0;
    // Each string is a length byte followed by that many characters, so a skip moves by 1 plus the
    // length; an unused slot is a single zero byte.
    for (unsigned skipped = 0; skipped < id % 16u && at < strings.size(); ++skipped)
        at += 1u + strings[at];
    // Covers a block that ends early, an unused slot and a length that runs past the block.
    if (at >= strings.size() || strings[at] == 0 || at + 1u + strings[at] > strings.size())
        return 0;
    // One byte is kept for the terminating zero: with max 5 a string of 9 characters gives 4. With
    // max 1 only the zero is written.
    int length = std::min<int>(strings[at], max - 1);
    std::memcpy(buffer, strings.data() + at + 1, static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}
