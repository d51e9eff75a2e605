/*
 * Keeps copies of resource data in a per-session handle table and counts the locks on each. Every
 * block is stored with one extra zero byte, which the functions that return spans leave out again.
 * The discard observer, unlike the blocks, is shared by all sessions.
 */
#include "kernel/resource_memory.h"

#include "kernel/handle_table.h"
#include "kernel/session.h"

#include <vector>

namespace kx::platform {
namespace {

struct ResourceBlock {
    std::vector<std::uint8_t> bytes;
    int locks = 0;
};

struct ResourceBlocks {
    HandleTable<HGLOBAL, ResourceBlock> blocks;
};

HandleTable<HGLOBAL, ResourceBlock>& blocks() {
    return session_local<ResourceBlocks>().blocks;
}

DiscardObserver discard_observer = nullptr;

} // namespace

HGLOBAL allocate_resource_memory(std::span<const std::uint8_t> data) {
    auto block = std::make_unique<ResourceBlock>();
    block->bytes.assign(data.begin(), data.end());
    block->bytes.push_back(0); // a locked empty resource still has an address
    return blocks().add(std::move(block));
}

void* lock_resource_memory(HGLOBAL handle) {
    ResourceBlock* block = blocks().find(handle);
    if (!block)
        return nullptr;
    // The address stays the same across locks, because the bytes are not resized after allocation.
    ++block->locks;
    return block->bytes.data();
}

bool unlock_resource_memory(HGLOBAL handle) {
    ResourceBlock* block = blocks().find(handle);
    // An unlock without a matching lock is refused, so the count cannot go below zero.
    if (!block || block->locks == 0)
        return false;
    return --block->locks > 0;
}

std::span<const std::uint8_t> resource_memory_data(HGLOBAL handle) {
    ResourceBlock* block = blocks().find(handle);
    if (!block)
        return {};
    return std::span(block->bytes).first(block->bytes.size() - 1); // without the terminating zero
}

std::span<const std::uint8_t> resource_memory_from(const void* address) {
    std::span<const std::uint8_t> found;
    auto at = reinterpret_cast<std::uintptr_t>(address);
    blocks().for_each([&](HGLOBAL, ResourceBlock& block) {
        auto base = reinterpret_cast<std::uintptr_t>(block.bytes.data());
        const std::size_t size = block.bytes.size() - 1;
        // The subtraction is unsigned: an address below base wraps to a huge number, so one
        // comparison tests both ends. For a block of 10 data bytes, base + 4 gives the last 6, and
        // base + 10, the extra zero, is outside.
        if (at - base < size)
            found = std::span(block.bytes).subspan(at - base, size - (at - base));
    });
    return found;
}

void set_discard_observer(DiscardObserver observer) {
    discard_observer = observer;
}

bool free_resource_memory(HGLOBAL handle) {
    // The observer runs before the removal, while the handle still leads to its data, and is not
    // called for a stale handle.
    if (discard_observer && blocks().find(handle))
        discard_observer(handle);
    return blocks().remove(handle) != nullptr;
}

} // namespace kx::platform
