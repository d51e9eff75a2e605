/*
 * Hands out 16-bit selectors from two ends of one number range: blocks grow upwards from
 * `first_selector` and own the arena tile of the same number, while aliases come down from the top
 * and stand for 64 KB regions elsewhere. `take_run` and `alias_for` reserve the arena on first use
 * and claim selectors through `take`; `release_run` queues freed ones, which come back oldest
 * first. Allocation and release work under `space.lock`, whereas `address_of` takes no lock and
 * relies on the atomics for the arena base and the alias regions.
 */
#include "kernel/selector_space.h"

#include "kernel/global_poison.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>

namespace kx::platform::selectors {

constinit std::array<std::atomic<Kind>, selector_count> kinds{};

namespace {

// A freed selector waits until this many others were freed after it (or no fresh one is left).
constexpr std::size_t quarantine_length = 256;
// The leak checker is told about the arena in steps of this many tiles as it fills.
constexpr unsigned root_step = 256;

// Everything here is constant-initialised: the allocator runs before any static initialiser.
struct Space {
    std::mutex lock;
    WORD next_fresh = first_selector;      // selectors from here up to alias_floor were never used
    unsigned alias_floor = selector_count; // aliases are taken from the top down
    unsigned rooted_tiles = 0;
    // Keeps a selector from entering `fifo` twice, so a ring of `selector_count` entries cannot
    // overflow.
    std::array<bool, selector_count> queued{};
    std::array<WORD, selector_count> fifo{}; // freed selectors, oldest first
    std::size_t fifo_head = 0;
    std::size_t fifo_size = 0;
    std::array<std::uint32_t, selector_count> dirty{};
    std::array<std::atomic<std::uintptr_t>, selector_count> alias_region{};
    // Open addressing: region number + 1 (0: empty slot) -> alias selector.
    std::array<std::uintptr_t, 2 * selector_count> alias_key{};
    // There are twice as many slots as selectors, so a probe always reaches an empty slot.
    std::array<WORD, 2 * selector_count> alias_value{};
};

constinit Space space;

unsigned arena_tiles() {
    return static_cast<unsigned>(tile_arena.bytes.load(std::memory_order_relaxed) >> tile_shift);
}

// Reserves the arena once: 4 GB of address space, less when that much cannot be had. Pages are
// committed only when touched.
void reserve_arena() {
    if (tile_arena.base.load(std::memory_order_acquire))
        return;
    for (std::size_t tiles = selector_count; tiles >= 0x1000; tiles /= 2) {
        std::size_t bytes = tiles * tile_size;
        // One tile more than needed is mapped, because the base must be rounded up to a tile
        // boundary: a mapping at 0x7f0000011000 gives the base 0x7f0000020000.
        void* mapped = mmap(nullptr, bytes + tile_size, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED)
            continue;
        auto address = reinterpret_cast<std::uintptr_t>(mapped);
        auto aligned = (address + tile_size - 1) & ~(tile_size - 1);
        tile_arena.bytes.store(bytes, std::memory_order_relaxed);
        // Stored last and with release order: a reader that sees a base other than zero also sees
        // the size stored before it.
        tile_arena.base.store(aligned, std::memory_order_release);
        return;
    }
}

unsigned block_limit() {
    return std::min(arena_tiles(), space.alias_floor);
}

void tell_leak_checker(unsigned up_to) {
    // Registration runs ahead in whole steps: the first block moves `next_fresh` to 0x21 and
    // registers tiles 0 to 255, and the next step waits until `next_fresh` reaches 0x101.
    while (space.rooted_tiles < up_to) {
        unsigned end = std::min(space.rooted_tiles + root_step, arena_tiles());
        register_pointer_root(tile(static_cast<WORD>(space.rooted_tiles)),
                              std::size_t(end - space.rooted_tiles) * tile_size);
        space.rooted_tiles = end;
    }
}

void take(WORD selector, Kind kind) {
    kinds[selector] = kind;
    if (kind == Kind::block && selector >= space.next_fresh) {
        space.next_fresh = static_cast<WORD>(selector + 1);
        tell_leak_checker(space.next_fresh);
    }
}

bool is_free_run(unsigned first, unsigned count) {
    if (first < first_selector || first + count > block_limit())
        return false;
    for (unsigned s = first; s < first + count; ++s)
        if (kinds[s] != Kind::free)
            return false;
    return true;
}

// The oldest freed selector that is still free; 0 when there is none.
WORD pop_freed() {
    while (space.fifo_size > 0) {
        WORD selector = space.fifo[space.fifo_head];
        space.fifo_head = (space.fifo_head + 1) % selector_count;
        --space.fifo_size;
        space.queued[selector] = false;
        // Queue entries go stale when `find_run`, `extend_run` or `take_alias_selector` claims a
        // selector without removing it from the queue, so the kind is checked here and stale
        // entries are dropped.
        if (kinds[selector] == Kind::free && selector < block_limit())
            return selector;
    }
    return 0;
}

void push_freed(WORD selector) {
    if (space.queued[selector])
        return;
    space.queued[selector] = true;
    space.fifo[(space.fifo_head + space.fifo_size) % selector_count] = selector;
    ++space.fifo_size;
}

WORD take_single() {
    WORD selector = 0;
    // With 257 entries queued the oldest may be reused; with 256 a fresh selector is preferred.
    // Once no fresh one is left, the last attempt below takes a freed one however short the queue
    // is.
    if (space.fifo_size > quarantine_length)
        selector = pop_freed();
    if (!selector && space.next_fresh < block_limit())
        selector = space.next_fresh;
    if (!selector)
        selector = pop_freed();
    return selector;
}

WORD find_run(unsigned count) {
    if (space.next_fresh + count <= block_limit())
        return space.next_fresh;
    unsigned length = 0;
    for (unsigned s = first_selector; s < block_limit(); ++s) {
        length = kinds[s] == Kind::free ? length + 1 : 0;
        // With 0x50 to 0x52 free and a count of 3, the length reaches 3 at 0x52, and 0x52 + 1 - 3
        // gives the first selector, 0x50.
        if (length == count)
            return static_cast<WORD>(s + 1 - count);
    }
    return 0;
}

WORD take_alias_selector() {
    while (space.alias_floor > first_selector) {
        unsigned candidate = space.alias_floor - 1;
        // Aliases stop where used block selectors begin, so the two ends never cross; after that,
        // only a freed selector can serve as an alias.
        if (candidate < space.next_fresh)
            break;
        space.alias_floor = candidate;
        if (kinds[candidate] == Kind::free)
            return static_cast<WORD>(candidate);
    }
    return pop_freed();
}

WORD alias_for(std::uintptr_t region) {
    std::lock_guard guard(space.lock);
    reserve_arena();
    std::uintptr_t key = region + 1;
    std::size_t mask = space.alias_key.size() - 1;
    // The shift binds tighter than the mask and leaves the top 17 bits of the product, just enough
    // to index the 131072 slots.
    std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 47 & mask;
    while (space.alias_key[slot] != 0) {
        if (space.alias_key[slot] == key)
            return space.alias_value[slot];
        slot = (slot + 1) & mask;
    }
    WORD selector = take_alias_selector();
    if (!selector)
        return 0;
    take(selector, Kind::alias);
    space.alias_region[selector].store(region << tile_shift, std::memory_order_release);
    space.alias_key[slot] = key;
    space.alias_value[slot] = selector;
    return selector;
}

} // namespace

WORD take_run(unsigned count) {
    std::lock_guard guard(space.lock);
    reserve_arena();
    if (count == 0 || count > block_limit())
        return 0;
    WORD first = count == 1 ? take_single() : find_run(count);
    if (!first)
        return 0;
    for (unsigned s = first; s < first + count; ++s)
        take(static_cast<WORD>(s), Kind::block);
    return first;
}

bool extend_run(WORD first, unsigned count, unsigned new_count) {
    std::lock_guard guard(space.lock);
    // Checks the added tiles before claiming them, so a failed call changes nothing: growing a run
    // at 0x40 from 2 to 4 tiles needs 0x42 and 0x43 free.
    if (!is_free_run(first + count, new_count - count))
        return false;
    for (unsigned s = first + count; s < first + new_count; ++s)
        take(static_cast<WORD>(s), Kind::block);
    return true;
}

void release_run(WORD first, unsigned count) {
    std::lock_guard guard(space.lock);
    std::byte* base = tile(first);
    std::size_t bytes = std::size_t{count} * tile_size;
    if (count > 1) {
        madvise(base, bytes, MADV_DONTNEED); // large blocks give their pages back
        // The dropped pages of this private anonymous mapping read as zero again, so nothing in
        // them counts as dirty. A single tile keeps its pages and therefore its dirty count.
        std::fill_n(space.dirty.begin() + first, count, 0u);
    }
    poison(base, bytes);
    for (unsigned s = first; s < first + count; ++s) {
        kinds[s] = Kind::free;
        push_freed(static_cast<WORD>(s));
    }
}

std::size_t dirty_bytes(WORD selector) {
    return space.dirty[selector];
}

void note_dirty(WORD selector, std::size_t bytes) {
    auto& dirty = space.dirty[selector];
    // A high-water mark capped at one tile: 100 followed by 40 stays 100, and 70000 becomes 65536.
    // The cap comes before the narrowing, so a large size is not truncated.
    dirty = std::max<std::uint32_t>(dirty, static_cast<std::uint32_t>(std::min(bytes, tile_size)));
}

void* address_of(WORD selector, WORD offset) {
    // Selector 0 yields the bare offset, so 0:0 stays null and a small number carried in a pointer
    // survives, matching `alias_selector_of`, which gives 0 for addresses below 64 KB.
    if (selector == 0)
        return reinterpret_cast<void*>(std::uintptr_t{offset});
    if (std::uintptr_t region = space.alias_region[selector].load(std::memory_order_acquire))
        return reinterpret_cast<void*>(region + offset);
    if (!tile_arena.base.load(std::memory_order_acquire) || selector >= arena_tiles())
        return nullptr;
    // Selector 0x40 with offset 0x10 lands 0x400010 bytes above the arena base. The kind is not
    // consulted, so a freed selector still yields its tile's address.
    return tile(selector) + offset;
}

} // namespace kx::platform::selectors

namespace kxwin::detail {

constinit TileArena tile_arena{};

WORD alias_selector_of(const void* address) {
    namespace selectors = kx::platform::selectors;
    auto value = reinterpret_cast<std::uintptr_t>(address);
    if (value < selectors::tile_size)
        return 0;
    return selectors::alias_for(value >> selectors::tile_shift);
}

} // namespace kxwin::detail
