#include "object/kxmem_manager.h"

#include <array>

namespace kxmem {
namespace {

constexpr DWORD segment_bytes = 0x4040;
constexpr UINT heap_start = 16;

// A block of n bytes takes an arena of n + 8 bytes rounded up to 16 (win/memory.h), so the units of
// 16 bytes of a block's largest free arena tell exactly whether it can serve a request. A block's
// class is those units, up to the units of the largest request: exact after a release and after a
// failed try, a bound after an allocation (which only takes room). The tree then finds the first
// block that may serve, never passing one that could.
constexpr unsigned unit = 16;
constexpr unsigned arena_header = 8;
constexpr UINT largest_request = 1024;
constexpr BYTE top_class = (largest_request + arena_header + unit - 1) / unit;

constinit std::array<KxMemoryManager, 0x10000> managers{}; // by owner
constinit std::array<KxMemBlock, 0x10000> blocks{};        // by selector
constinit KxMemoryManager* manager_list = nullptr;

BYTE units_for(std::size_t size) {
    return static_cast<BYTE>((size + arena_header + unit - 1) / unit);
}

BYTE class_of(const KxMemBlock& block) {
    UINT largest = LocalLargestFreeIn(block.wSelector, largest_request);
    return largest ? units_for(largest) : 0;
}

// ----- The block list ----------------------------------------------------------------------------

void unlink(KxMemoryManager& manager, KxMemBlock& block) {
    (block.opPrev ? block.opPrev->opNext : manager.opFirstBlock) = block.opNext;
    (block.opNext ? block.opNext->opPrev : manager.opLastBlock) = block.opPrev;
    block.opNext = block.opPrev = nullptr;
}

void push_front(KxMemoryManager& manager, KxMemBlock& block) {
    block.opPrev = nullptr;
    block.opNext = manager.opFirstBlock;
    (manager.opFirstBlock ? manager.opFirstBlock->opPrev : manager.opLastBlock) = &block;
    manager.opFirstBlock = &block;
}

// Turns the list so that `block` comes first, the order of all the others kept round the ring.
void make_first(KxMemoryManager& manager, KxMemBlock& block) {
    if (manager.opFirstBlock == &block)
        return;
    KxMemBlock* new_last = block.opPrev;
    manager.opLastBlock->opNext = manager.opFirstBlock;
    manager.opFirstBlock->opPrev = manager.opLastBlock;
    new_last->opNext = nullptr;
    block.opPrev = nullptr;
    manager.opFirstBlock = &block;
    manager.opLastBlock = new_last;
}

// ----- Blocks ------------------------------------------------------------------------------------

KxMemBlock* make_block(KxMemoryManager& manager) {
    HGLOBAL segment = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, segment_bytes);
    if (!segment)
        return nullptr;
    auto* base = static_cast<std::byte*>(GlobalLock(segment));
    if (!base || !LocalInit(segment.value(), heap_start, segment_bytes - 1)) {
        GlobalFree(segment);
        return nullptr;
    }
    KxMemBlock& block = blocks[segment.value()];
    block = KxMemBlock{.hHandle = segment,
                       .wSelector = segment.value(),
                       .opNext = nullptr,
                       .opPrev = nullptr,
                       .wCount = 0,
                       .opManager = &manager,
                       .lpBase = base};
    block.bFreeClass = class_of(block);
    return &block;
}

void release_block(KxMemoryManager& manager, KxMemBlock& block) {
    GlobalUnlock(block.hHandle);
    GlobalFree(block.hHandle);
    unlink(manager, block);
    manager.oTree.erase(block);
    block = KxMemBlock{};
}

void* allocate_in(KxMemBlock& block, std::size_t size) {
    HLOCAL allocation = LocalAllocIn(block.wSelector, LMEM_ZEROINIT, static_cast<UINT>(size));
    if (!allocation)
        return nullptr;
    ++block.wCount;
    return block.lpBase + allocation.value();
}

void* allocate_in_new_block(KxMemoryManager& manager, std::size_t size) {
    KxMemBlock* block = make_block(manager);
    if (!block)
        return nullptr;
    manager.oTree.insert_before(*block, manager.opFirstBlock);
    push_front(manager, *block);
    if (void* allocation = allocate_in(*block, size))
        return allocation;
    release_block(manager, *block);
    return nullptr;
}

} // namespace

KxMemoryManager* find_manager(WORD owner) {
    return managers[owner].blLive ? &managers[owner] : nullptr;
}

KxMemoryManager* make_manager(WORD owner) {
    KxMemoryManager& manager = managers[owner];
    if (!manager.blLive) {
        manager = KxMemoryManager{};
        manager.wOwner = owner;
        manager.blLive = true;
        manager.opNext = manager_list;
        manager_list = &manager;
    }
    return &manager;
}

void destroy_manager(KxMemoryManager& manager) {
    for (KxMemoryManager** link = &manager_list; *link; link = &(*link)->opNext)
        if (*link == &manager) {
            *link = manager.opNext;
            break;
        }
    for (KxMemBlock* block = manager.opFirstBlock; block;) {
        KxMemBlock* next = block->opNext;
        *block = KxMemBlock{};
        block = next;
    }
    manager = KxMemoryManager{};
}

KxMemoryManager* first_manager() {
    return manager_list;
}

// Tries the first block; a block that fails moves to the back and the next one is tried, each at
// most once; the block that serves stays in front. When none can, a new block goes in front. The
// tree skips the blocks that cannot serve; turning the list to the one that does moves every block
// before it to the back.
void* sub_allocate(KxMemoryManager& manager, std::size_t size) {
    if (KxMemBlock* start = manager.opFirstBlock) {
        BYTE units = units_for(size);
        while (KxMemBlock* candidate = manager.oTree.first_fit(*start, units)) {
            if (void* allocation = allocate_in(*candidate, size)) {
                make_first(manager, *candidate);
                return allocation;
            }
            BYTE exact = class_of(*candidate);
            manager.oTree.set_class(*candidate, exact);
            if (exact >= units)
                return allocate_in_new_block(manager, size); // the call failed for want of no room
        }
        // Every try fails: the walk ends with the block before the start in front.
        make_first(manager, start->opPrev ? *start->opPrev : *manager.opLastBlock);
    }
    return allocate_in_new_block(manager, size);
}

bool sub_release(WORD selector, WORD offset) {
    KxMemBlock& block = blocks[selector];
    if (!block.opManager)
        return false;
    KxMemoryManager& manager = *block.opManager;
    if (LocalFreeIn(selector, HLOCAL(offset)))
        return true; // not an allocation of the block: nothing to release
    if (--block.wCount == 0)
        release_block(manager, block);
    else if (block.bFreeClass < top_class) // a release only adds room
        manager.oTree.set_class(block, class_of(block));
    return true;
}

} // namespace kxmem
