/*
 * Manages global memory blocks on top of runs of selector tiles. A block's record sits in the
 * table at its first selector, which is also its handle, and the owner array leads from each
 * selector of a run back to that first one. The functions outside the unnamed namespace take
 * table.lock, directly or through one another; the helpers inside it expect the lock to be held
 * and must not take it again. make_block, resize and release keep the records, the selector runs
 * and the sanitizer's marks in step.
 */
#include "kernel/global_memory.h"
#include "entry_points.h"

#include "kernel/global_poison.h"
#include "kernel/local_heap.h"
#include "kernel/selector_space.h"

#include <win/memory.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

namespace kx::platform {
namespace {

namespace sel = selectors;

constexpr DWORD granularity = 32;
constexpr BYTE max_lock_count = 0xFF;
constexpr UINT kept_flags = GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_SHARE;

struct Block {
    DWORD size = 0; // rounded; 0 while discarded
    WORD flags = 0; // GMEM_MOVEABLE, GMEM_DISCARDABLE, GMEM_SHARE
    WORD tiles = 0; // selectors it spans; 0: no block starts here
    BYTE locks = 0;
    bool discarded = false;
};

struct Table {
    std::mutex lock;
    std::array<Block, 0x10000> blocks{};
    std::array<WORD, 0x10000> owner{}; // first selector of the block each selector belongs to
    std::size_t count = 0;
};

constinit Table table;

DWORD rounded(DWORD bytes) {
    // 33 gives 64. Within 31 bytes of the DWORD limit the sum wraps and the result is 0, which
    // callers detect as size < bytes.
    return (bytes + granularity - 1) & ~(granularity - 1);
}

unsigned tiles_for(std::size_t bytes) {
    // At least one tile, so that a block of zero bytes still has a selector to serve as its
    // handle.
    return static_cast<unsigned>(std::max<std::size_t>(1, (bytes + sel::tile_size - 1) / sel::tile_size));
}

// Finds a block by its first selector only; the later selectors of a run have no tiles recorded
// and give null.
Block* find(HGLOBAL handle) {
    WORD value = handle.value();
    Block& block = table.blocks[value];
    return value >= sel::first_selector && block.tiles ? &block : nullptr;
}

// Zeroes bytes [from, to) of a run, skipping what is known to be zero still.
void zero(WORD first, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to;) {
        auto tile = static_cast<WORD>(first + at / sel::tile_size);
        std::size_t in_tile = at % sel::tile_size;
        // `end` is an offset within the tile. From offset 100 with 50 bytes left it is 150; if 120
        // bytes are dirty, only 100 to 119 are cleared.
        std::size_t end = std::min(to - at + in_tile, sel::tile_size);
        std::size_t dirty = sel::dirty_bytes(tile);
        if (in_tile < dirty)
            std::memset(sel::tile(tile) + in_tile, 0, std::min(end, dirty) - in_tile);
        at += end - in_tile;
    }
}

void set_owner(WORD first, unsigned from, unsigned to, WORD value) {
    std::fill(table.owner.begin() + first + from, table.owner.begin() + first + to, value);
}

// The run's bytes up to `size` are handed out and may be written; the rest are not.
void hand_out(WORD first, unsigned tiles, std::size_t size) {
    for (unsigned i = 0; i < tiles; ++i) {
        std::size_t start = std::size_t{i} * sel::tile_size;
        if (size > start)
            sel::note_dirty(static_cast<WORD>(first + i), size - start);
    }
    std::byte* base = sel::tile(first);
    unpoison(base, size);
    poison(base + size, std::size_t{tiles} * sel::tile_size - size);
}

HGLOBAL make_block(UINT flags, DWORD bytes) {
    DWORD size = rounded(bytes);
    // A fixed block of zero bytes is refused, while a moveable one gets a handle and starts out
    // discarded.
    if (bytes == 0 && !(flags & GMEM_MOVEABLE))
        return HGLOBAL();
    if (size < bytes)
        return HGLOBAL();
    unsigned tiles = tiles_for(size);
    WORD first = sel::take_run(tiles);
    if (!first)
        return HGLOBAL();
    // This comes before zero, because it unpoisons the bytes that zero writes.
    hand_out(first, tiles, size);
    if (flags & GMEM_ZEROINIT)
        zero(first, 0, size);
    table.blocks[first] = Block{.size = size,
                                .flags = static_cast<WORD>(flags & kept_flags),
                                .tiles = static_cast<WORD>(tiles),
                                .discarded = bytes == 0};
    set_owner(first, 0, tiles, first);
    ++table.count;
    return HGLOBAL(first);
}

// The block may be poisoned at this point, for instance when it was discarded, so the write to its
// heap pointer must go unchecked.
KX_ALLOCATOR_INTERNALS void release(WORD first) {
    // A local heap that lived in the block goes with it.
    *reinterpret_cast<WORD*>(sel::tile(first) + local_heap::heap_pointer_offset) = 0;
    // The run and the owners are released first, as both need the tile count that resetting the
    // record clears.
    Block& block = table.blocks[first];
    sel::release_run(first, block.tiles);
    set_owner(first, 0, block.tiles, 0);
    block = Block{};
    --table.count;
}

// Grows or shrinks a block where it is; false when the tiles after it are taken.
bool resize_in_place(WORD first, Block& block, DWORD size) {
    unsigned tiles = tiles_for(size);
    // Extending comes before any change to the record, so a refusal leaves the block as it was.
    if (tiles > block.tiles && !sel::extend_run(first, block.tiles, tiles))
        return false;
    if (tiles < block.tiles)
        sel::release_run(static_cast<WORD>(first + tiles), block.tiles - tiles);
    // Only the selectors that change hands are touched: growing from 2 tiles to 4 assigns numbers
    // 2 and 3 to the block, shrinking from 4 to 2 clears them.
    set_owner(first, std::min<unsigned>(tiles, block.tiles), std::max<unsigned>(tiles, block.tiles),
              tiles > block.tiles ? first : 0);
    block.tiles = static_cast<WORD>(tiles);
    block.size = size;
    return true;
}

// Old and new block exist side by side until the copy is done, so a failed allocation leaves the
// old one intact. The lock count moves along, and the old handle is no longer valid afterwards.
HGLOBAL move_block(WORD first, Block& block, DWORD size) {
    HGLOBAL moved = make_block(block.flags, size);
    if (!moved)
        return HGLOBAL();
    std::memcpy(sel::tile(moved.value()), sel::tile(first), std::min(block.size, size));
    Block& target = table.blocks[moved.value()];
    target.locks = block.locks;
    release(first);
    return moved;
}

HGLOBAL resize(HGLOBAL handle, Block& block, DWORD bytes, UINT flags) {
    WORD first = handle.value();
    DWORD size = rounded(bytes);
    if (size < bytes)
        return HGLOBAL();
    // Read now, since resize_in_place overwrites the size.
    DWORD old_size = block.size;
    // GMEM_MOVEABLE in the call permits a move even for a fixed or locked block.
    bool may_move = (block.flags & GMEM_MOVEABLE && block.locks == 0) || (flags & GMEM_MOVEABLE);
    if (!resize_in_place(first, block, size)) {
        if (!may_move)
            return HGLOBAL();
        handle = move_block(first, block, size);
        if (!handle)
            return HGLOBAL();
        first = handle.value();
    }
    // Looked up again because after a move `block` refers to the released record.
    Block& resized = table.blocks[first];
    resized.discarded = false;
    hand_out(first, resized.tiles, size);
    // Zeroing starts at the old rounded size: growing from 40 to 100 bytes clears bytes 64 to 127.
    if (flags & GMEM_ZEROINIT && size > old_size)
        zero(first, old_size, size);
    return handle;
}

} // namespace

HGLOBAL global_allocate(UINT flags, DWORD bytes) {
    std::lock_guard guard(table.lock);
    return make_block(flags, bytes);
}

HGLOBAL global_reallocate(HGLOBAL handle, DWORD bytes, UINT flags) {
    std::lock_guard guard(table.lock);
    Block* block = find(handle);
    if (!block)
        return HGLOBAL();
    // Changes just these two flags; the byte count is ignored and GMEM_SHARE stays as it was.
    if (flags & GMEM_MODIFY) {
        UINT changed = GMEM_MOVEABLE | GMEM_DISCARDABLE;
        block->flags = static_cast<WORD>((block->flags & ~changed) | (flags & changed));
        return handle;
    }
    if (bytes == 0) { // discards an unlocked moveable block
        if (!(block->flags & GMEM_MOVEABLE) || block->locks)
            return HGLOBAL();
        // The tiles stay reserved, so the handle remains valid and a later call with a size can
        // revive the block.
        poison(sel::tile(handle.value()), std::size_t{block->tiles} * sel::tile_size);
        block->discarded = true;
        return handle;
    }
    return resize(handle, *block, bytes, flags);
}

bool global_free(HGLOBAL handle) {
    std::lock_guard guard(table.lock);
    // A handle freed before is refused here until its selector starts a new block. Locks do not
    // prevent freeing.
    if (!find(handle))
        return false;
    release(handle.value());
    return true;
}

DWORD global_block_size(WORD selector) {
    std::lock_guard guard(table.lock);
    Block* block = find(HGLOBAL(selector));
    return block && !block->discarded ? block->size : 0;
}

std::size_t global_block_count() {
    std::lock_guard guard(table.lock);
    return table.count;
}

} // namespace kx::platform

using namespace kx::platform;

void* kx::api::GlobalLock(HGLOBAL handle) {
    std::lock_guard guard(table.lock);
    Block* block = find(handle);
    if (!block || block->discarded)
        return nullptr;
    // Fixed blocks are not counted, and the count stops at 255 instead of wrapping to 0.
    if (block->flags & GMEM_MOVEABLE && block->locks < max_lock_count)
        ++block->locks;
    return selectors::tile(handle.value());
}

BOOL kx::api::GlobalUnlock(HGLOBAL handle) {
    std::lock_guard guard(table.lock);
    Block* block = find(handle);
    // The test for zero keeps an extra unlock from wrapping the count to 255.
    if (!block || !(block->flags & GMEM_MOVEABLE) || block->locks == 0)
        return FALSE;
    // TRUE means that the block is still locked.
    return --block->locks != 0;
}

DWORD kx::api::GlobalSize(HGLOBAL handle) {
    return global_block_size(handle.value());
}

UINT kx::api::GlobalFlags(HGLOBAL handle) {
    std::lock_guard guard(table.lock);
    Block* block = find(handle);
    if (!block)
        return 0;
    // The lock count fills the low byte, which its limit of 255 fits, and the flags lie above it.
    return static_cast<UINT>((block->flags & (GMEM_DISCARDABLE | GMEM_SHARE)) |
                             (block->discarded ? GMEM_DISCARDED : 0) | block->locks);
}

DWORD kx::api::GlobalHandle(UINT selector) {
    std::lock_guard guard(table.lock);
    // Any selector of a block will do, not just the first. Handle and first selector are the same
    // value, so both halves of the result are equal.
    WORD first = table.owner[selector];
    return first ? static_cast<DWORD>(MAKELONG(first, first)) : 0;
}
