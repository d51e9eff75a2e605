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
    ++block->locks;
    return block->bytes.data();
}

bool unlock_resource_memory(HGLOBAL handle) {
    ResourceBlock* block = blocks().find(handle);
    if (!block || block->locks == 0)
        return false;
    return --block->locks > 0;
}

void set_discard_observer(DiscardObserver observer) {
    discard_observer = observer;
}

bool free_resource_memory(HGLOBAL handle) {
    if (discard_observer && blocks().find(handle))
        discard_observer(handle);
    return blocks().remove(handle) != nullptr;
}

} // namespace kx::platform
