/*
 * Finds the bytes of a dialog template and hands them to parse_dialog_template as a span. The
 * entry points differ in how they get that span: from a named resource, a handle or an address.
 * For a handle or an address, global memory is tried before resource memory.
 */
#include "user/dialogs/template_source.h"

#include "kernel/locked_resource.h"
#include "kernel/resource_memory.h"

namespace kx::platform {
namespace {

constexpr std::size_t segment_size = 0x10000;

// The bytes of a global block from an address inside it to the block's end; empty when the
// address lies in no global block.
std::span<const std::uint8_t> global_memory_from(const void* address) {
    DWORD handle = GlobalHandle(SELECTOROF(address));
    if (!handle)
        return {};
    HGLOBAL block(LOWORD(handle));
    auto base = reinterpret_cast<std::uintptr_t>(MAKELP(LOWORD(handle), 0));
    auto at = reinterpret_cast<std::uintptr_t>(address);
    DWORD size = GlobalSize(block);
    // The subtraction is unsigned, so an address below the base wraps to a huge offset and fails
    // like one past the end. In a block of 100 bytes, offset 40 leaves 60.
    if (at - base >= size)
        return {};
    return std::span(static_cast<const std::uint8_t*>(address), size - (at - base));
}

} // namespace

std::optional<DialogTemplate> template_of_resource(HINSTANCE instance, LPCSTR name) {
    LockedResource resource(instance, name, RT_DIALOG);
    if (!resource)
        return std::nullopt;
    return parse_dialog_template(resource_memory_data(resource.handle()));
}

std::optional<DialogTemplate> template_of_handle(HGLOBAL block) {
    if (void* address = GlobalLock(block)) {
        // The parsed template holds its own strings and vectors, so it stays valid after the block
        // is unlocked.
        auto result = parse_dialog_template(global_memory_from(address));
        GlobalUnlock(block);
        return result;
    }
    // A handle that GlobalLock refuses may still be that of a loaded resource.
    std::span<const std::uint8_t> resource = resource_memory_data(block);
    return resource.empty() ? std::nullopt : parse_dialog_template(resource);
}

std::optional<DialogTemplate> template_at(const void* address) {
    if (!address)
        return std::nullopt;
    std::span<const std::uint8_t> bytes = global_memory_from(address);
    if (bytes.empty())
        bytes = resource_memory_from(address);
    if (bytes.empty())
        bytes = std::span(static_cast<const std::uint8_t*>(address), segment_size);
    return parse_dialog_template(bytes);
}

} // namespace kx::platform
