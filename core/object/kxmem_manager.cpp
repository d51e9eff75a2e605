#include <object/kxmem_manager.h>

#include <algorithm>

namespace kxmem {
namespace {

constexpr DWORD segment_bytes = 0x4040;
constexpr UINT heap_start = 16;

// A block of n bytes takes an arena of n + 8 bytes rounded up to 16 (win/memory.h), so the units of
// 16 bytes of a block's largest free arena tell exactly whether it can serve a request; a block
// keeps a bound on them: exact after a failed try, the most after a release into it. Every request
// here fits in the top class.
constexpr unsigned unit = 16;
constexpr unsigned arena_header = 8;
constexpr BYTE top_class = 65;

constinit std::array<KxMemoryManager, 0x10000> managers{}; // by owner
constinit std::array<KxMemBlock, 0x10000> blocks{};        // by selector
constinit KxMemoryManager* manager_list = nullptr;

unsigned units_for(std::size_t size) {
    return static_cast<unsigned>((size + arena_header + unit - 1) / unit);
}

BYTE class_of(UINT largest_free) {
    return largest_free
               ? static_cast<BYTE>(std::min<unsigned>((largest_free + arena_header) / unit, top_class))
               : 0;
}

void set_class(KxMemoryManager& manager, KxMemBlock& block, BYTE free_class) {
    --manager.wBlocksOfClass[block.bFreeClass];
    block.bFreeClass = free_class;
    ++manager.wBlocksOfClass[free_class];
}

bool some_block_may_serve(const KxMemoryManager& manager, unsigned units) {
    return std::any_of(manager.wBlocksOfClass.begin() + units, manager.wBlocksOfClass.end(),
                       [](WORD count) { return count != 0; });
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

void push_back(KxMemoryManager& manager, KxMemBlock& block) {
    block.opNext = nullptr;
    block.opPrev = manager.opLastBlock;
    (manager.opLastBlock ? manager.opLastBlock->opNext : manager.opFirstBlock) = &block;
    manager.opLastBlock = &block;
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
                       .lpBase = base,
                       .bFreeClass = top_class};
    ++manager.wBlocksOfClass[top_class];
    return &block;
}

void release_block(KxMemoryManager& manager, KxMemBlock& block) {
    GlobalUnlock(block.hHandle);
    GlobalFree(block.hHandle);
    unlink(manager, block);
    --manager.wBlocksOfClass[block.bFreeClass];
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
// most once; the block that serves stays in front. When none can, a new block goes in front.
void* sub_allocate(KxMemoryManager& manager, std::size_t size) {
    unsigned units = units_for(size);
    KxMemBlock* start = manager.opFirstBlock;
    while (start) {
        KxMemBlock& first = *manager.opFirstBlock;
        if (first.bFreeClass >= units) {
            if (void* allocation = allocate_in(first, size))
                return allocation;
            set_class(manager, first, class_of(LocalCompactIn(first.wSelector, 0)));
        }
        KxMemBlock* next = first.opNext;
        if (!next || next == start)
            break;
        if (!some_block_may_serve(manager, units)) {
            // Every further try fails: the walk would end with the block before the start in front.
            make_first(manager, start->opPrev ? *start->opPrev : *manager.opLastBlock);
            break;
        }
        unlink(manager, first);
        push_back(manager, first);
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
    set_class(manager, block, top_class);
    if (--block.wCount == 0)
        release_block(manager, block);
    return true;
}

} // namespace kxmem
