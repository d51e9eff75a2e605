/*
 * Hands out blocks from a heap that lies inside one segment and links its parts by 16-bit offsets.
 * Calls on an existing heap go through with_heap, which finds the header, takes the heap's lock if
 * it uses one and runs the work. Allocation takes a free arena from the size lists and splits it;
 * freeing merges the arena with free neighbours and lists it again. A moveable block is reached
 * through a handle entry that holds its present offset, so reallocate can move the bytes while the
 * handle stays the same.
 */
#include "kernel/local_heap.h"

#include "kernel/global_memory.h"
#include "kernel/global_poison.h"
#include "kernel/selector_space.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace kx::platform::local_heap {
namespace {

namespace sel = selectors;

constexpr WORD heap_magic = 0x484C; // "LH"
constexpr unsigned arena_header = 8;
constexpr unsigned grain = 16; // arenas start at 8 mod 16, so a block's bytes are 16-aligned
constexpr unsigned exact_bins = 72;
constexpr unsigned bin_count = exact_bins + 6; // then one list per power of two up to 64 KB
constexpr unsigned header_area = 192;
// With its header, a request of this size rounds up to 0x10000, which bin_of still maps to the
// last list, 77. It also fits the 16-bit `bytes` field.
constexpr unsigned max_bytes = 0xFFF0;

// Arena offsets are 8 mod 16, so their low bits are zero and two of them can carry the type.
constexpr WORD type_mask = 3;
constexpr WORD type_free = 0;
constexpr WORD type_fixed = 1;
constexpr WORD type_moveable = 3;

// A fixed block stores 0 in `handle` and a moveable one a value that is 2 mod 4, so 1 cannot be
// mistaken for either.
constexpr WORD handle_table_mark = 1; // in `handle` of the arenas that hold handle entries
constexpr unsigned entries_per_table = 10;
constexpr BYTE entry_free = 0x80;
constexpr BYTE max_lock_count = 0xFF;
constexpr WORD flag_locked = 1;

struct Arena {
    WORD prev;   // previous arena's offset, with this arena's type bits
    WORD next;   // the first arena is its own predecessor, the last its own successor
    WORD bytes;  // busy: the bytes asked for; free: previous arena of its list
    WORD handle; // busy: a moveable block's handle (handle_table_mark for a handle table); free: next
};

// An entry of a handle table; a moveable block's handle is the entry's offset + 2.
struct HandleEntry {
    WORD data; // offset of the block's bytes; of a free entry, the next free handle
    BYTE flags;
    BYTE locks;
};

struct HeapHeader {
    WORD magic;
    WORD first;
    WORD last;
    // Head of the chain of free handle entries, which runs through all handle tables; 0 when none
    // is left.
    WORD free_entries;
    WORD flags;
    WORD unused;
    std::uint32_t lock;
    // One bit for each list, set exactly while that list has an arena. push, unlink and pop must
    // keep it so, since the searches look at the bits and not at the lists.
    std::uint64_t bin_map[2];
    WORD bins[bin_count];
};
// The first arena begins right after this area, so a header that outgrew it would overlap that
// arena.
static_assert(sizeof(HeapHeader) <= header_area);

unsigned round_up(unsigned value, unsigned step) {
    return (value + step - 1) / step * step;
}

// Adds the header and rounds up to whole grains: 0 to 8 bytes need 16, 9 bytes need 32, and 100
// bytes need 112.
unsigned arena_size_for(UINT bytes) {
    return round_up(bytes + arena_header, grain);
}

// Up to 72 grains, each size has its own list: 48 bytes are 3 grains and go to list 2. Above that
// a list spans a range: 73 to 128 grains share list 72, 129 to 256 share list 73, and so on up to
// list 77.
unsigned bin_of(unsigned size) {
    unsigned grains = size / grain;
    return grains <= exact_bins ? grains - 1 : exact_bins + (std::bit_width(grains - 1) - 7);
}

// A heap open for one call; false when the segment holds none.
class Heap {
public:
    KX_ALLOCATOR_INTERNALS static Heap open(WORD segment) {
        if (!sel::is_block(segment))
            return Heap();
        std::byte* base = sel::tile(segment);
        WORD at;
        std::memcpy(&at, base + heap_pointer_offset, sizeof at);
        // A segment whose word is still zero has no heap. The upper bound keeps the whole header
        // inside the tile before its magic is read.
        if (at < 16 || at > sel::tile_size - header_area)
            return Heap();
        auto* info = reinterpret_cast<HeapHeader*>(base + at);
        return info->magic == heap_magic ? Heap(base, info) : Heap();
    }

    Heap() = default;
    Heap(std::byte* base, HeapHeader* info) : base_(base), info_(info) {}
    explicit operator bool() const { return info_ != nullptr; }

    KX_ALLOCATOR_INTERNALS HeapHeader& info() const { return *info_; }
    KX_ALLOCATOR_INTERNALS std::byte* bytes(unsigned offset) const { return base_ + offset; }
    KX_ALLOCATOR_INTERNALS Arena& arena(WORD offset) const {
        return *reinterpret_cast<Arena*>(base_ + offset);
    }
    KX_ALLOCATOR_INTERNALS HandleEntry& entry(WORD handle) const {
        return *reinterpret_cast<HandleEntry*>(base_ + handle - 2);
    }

    KX_ALLOCATOR_INTERNALS WORD type(WORD offset) const { return arena(offset).prev & type_mask; }
    KX_ALLOCATOR_INTERNALS WORD prev(WORD offset) const { return arena(offset).prev & ~type_mask; }
    KX_ALLOCATOR_INTERNALS unsigned size(WORD offset) const { return unsigned(arena(offset).next) - offset; }
    KX_ALLOCATOR_INTERNALS void set_type(WORD offset, WORD type) const {
        arena(offset).prev = static_cast<WORD>((arena(offset).prev & ~type_mask) | type);
    }
    KX_ALLOCATOR_INTERNALS void set_prev(WORD offset, WORD prev) const {
        arena(offset).prev = static_cast<WORD>(prev | (arena(offset).prev & type_mask));
    }

private:
    std::byte* base_ = nullptr;
    HeapHeader* info_ = nullptr;
};

// Data-segment heaps are used from several threads; the others by one at a time.
class Guard {
public:
    // A spin lock kept in the heap's own header. It is not recursive: code that runs under a Guard
    // must not call the public functions on the same heap, or it would wait for itself.
    KX_ALLOCATOR_INTERNALS explicit Guard(const Heap& heap)
        : lock_(heap.info().flags & flag_locked ? &heap.info().lock : nullptr) {
        if (!lock_)
            return;
        std::atomic_ref<std::uint32_t> word(*lock_);
        // Waiting threads only read until the word looks free and then try the exchange again,
        // which spares the cache line constant writes. Acquire here pairs with the release in the
        // destructor, so the next owner sees the finished changes.
        while (word.exchange(1, std::memory_order_acquire))
            while (word.load(std::memory_order_relaxed))
                ;
    }
    KX_ALLOCATOR_INTERNALS ~Guard() {
        if (lock_)
            std::atomic_ref<std::uint32_t>(*lock_).store(0, std::memory_order_release);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    std::uint32_t* lock_;
};

// ----- Free lists ----------------------------------------------------------------------------------

[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS void push(const Heap& heap, WORD offset) {
    HeapHeader& info = heap.info();
    unsigned bin = bin_of(heap.size(offset));
    Arena& arena = heap.arena(offset);
    arena.bytes = 0;
    arena.handle = info.bins[bin];
    if (arena.handle)
        heap.arena(arena.handle).bytes = offset;
    info.bins[bin] = offset;
    info.bin_map[bin / 64] |= std::uint64_t{1} << (bin % 64);
}

// Call this before the arena's bounds change: for the head of a list, the list is found again from
// the size. A zero `bytes` link marks the head, since no arena lies at offset 0.
[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS void unlink(const Heap& heap, WORD offset) {
    HeapHeader& info = heap.info();
    const Arena& arena = heap.arena(offset);
    if (arena.handle)
        heap.arena(arena.handle).bytes = arena.bytes;
    if (arena.bytes) {
        heap.arena(arena.bytes).handle = arena.handle;
        return;
    }
    unsigned bin = bin_of(heap.size(offset));
    info.bins[bin] = arena.handle;
    if (!arena.handle)
        info.bin_map[bin / 64] &= ~(std::uint64_t{1} << (bin % 64));
}

// Takes the first arena off a list that is not empty.
[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS WORD pop(const Heap& heap, unsigned bin) {
    HeapHeader& info = heap.info();
    WORD first = info.bins[bin];
    WORD next = heap.arena(first).handle;
    info.bins[bin] = next;
    if (next)
        heap.arena(next).bytes = 0;
    else
        info.bin_map[bin / 64] &= ~(std::uint64_t{1} << (bin % 64));
    return first;
}

// The first list from `bin` up that is not empty; bin_count when all are.
[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS unsigned next_listed(const HeapHeader& info,
                                                                          unsigned bin) {
    // Lists 64 to 77 have their bits in the second word. `bin` may equal bin_count, after take has
    // stepped past the last list; no bit is set there, so the answer is bin_count.
    if (bin < 64) {
        if (std::uint64_t low = info.bin_map[0] & ~std::uint64_t{0} << bin)
            return static_cast<unsigned>(std::countr_zero(low));
        bin = 64;
    }
    std::uint64_t high = info.bin_map[1] & ~std::uint64_t{0} << (bin - 64);
    return high ? 64 + static_cast<unsigned>(std::countr_zero(high)) : bin_count;
}

// The last list that is not empty; bin_count when all are.
KX_ALLOCATOR_INTERNALS unsigned last_listed(const HeapHeader& info) {
    if (info.bin_map[1])
        return 127 - static_cast<unsigned>(std::countl_zero(info.bin_map[1]));
    if (info.bin_map[0])
        return 63 - static_cast<unsigned>(std::countl_zero(info.bin_map[0]));
    return bin_count;
}

// The size of the smallest arena that a list of mixed sizes holds.
unsigned smallest_of_mixed_bin(unsigned bin) {
    return std::max((exact_bins + 1) * grain, ((1u << (bin - exact_bins + 6)) + 1) * grain);
}

// Frees an arena: it merges with free neighbours and goes on its list.
[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS void release(const Heap& heap, WORD offset) {
    heap.set_type(offset, type_free);
    WORD next = heap.arena(offset).next;
    // The last arena is typed as fixed, so merging stops there without a test for the end.
    if (heap.type(next) == type_free) {
        unlink(heap, next);
        heap.arena(offset).next = heap.arena(next).next;
        heap.set_prev(heap.arena(offset).next, offset);
    }
    WORD prev = heap.prev(offset);
    // The first arena is its own predecessor and has just been marked free, so without the test
    // for `first` it would merge with itself.
    if (offset != heap.info().first && heap.type(prev) == type_free) {
        unlink(heap, prev);
        heap.arena(prev).next = heap.arena(offset).next;
        heap.set_prev(heap.arena(prev).next, prev);
        offset = prev;
    }
    push(heap, offset);
}

// Cuts a busy arena down to `keep` bytes; the rest becomes free.
KX_ALLOCATOR_INTERNALS void carve(const Heap& heap, WORD offset, unsigned keep) {
    if (heap.size(offset) - keep < grain)
        return;
    auto rest = static_cast<WORD>(offset + keep);
    Arena& tail = heap.arena(rest);
    tail.prev = static_cast<WORD>(offset | type_fixed);
    tail.next = heap.arena(offset).next;
    heap.set_prev(tail.next, rest);
    heap.arena(offset).next = rest;
    release(heap, rest);
}

// A free arena of at least `need` bytes, taken off its list and cut to size; 0 when none. Free
// arenas never neighbour each other, so the rest of the cut needs no merging.
[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS WORD take(const Heap& heap, unsigned need) {
    HeapHeader& info = heap.info();
    unsigned bin = bin_of(need);
    WORD found = 0;
    // Arenas on this list may be smaller than `need`, so each is measured. Any arena on a later
    // list is large enough, so there the head is taken unmeasured.
    if (bin >= exact_bins) { // a list of mixed sizes: first fit inside it
        for (WORD at = info.bins[bin]; at && !found; at = heap.arena(at).handle)
            if (heap.size(at) >= need)
                found = at;
        if (found)
            unlink(heap, found);
        ++bin;
    }
    if (!found) {
        bin = next_listed(info, bin);
        if (bin == bin_count)
            return 0;
        found = pop(heap, bin);
    }
    heap.set_type(found, type_fixed);
    // Sizes are multiples of the grain, so the difference is either 0, an exact fit, or enough for
    // an arena of its own.
    if (heap.size(found) - need >= grain) {
        auto rest = static_cast<WORD>(found + need);
        Arena& tail = heap.arena(rest);
        tail.prev = static_cast<WORD>(found | type_free);
        tail.next = heap.arena(found).next;
        heap.set_prev(tail.next, rest);
        heap.arena(found).next = rest;
        push(heap, rest);
    }
    return found;
}

// ----- Blocks and handles --------------------------------------------------------------------------

[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS bool is_busy_arena(const Heap& heap, unsigned offset) {
    const HeapHeader& info = heap.info();
    if (offset < info.first || offset >= info.last || offset % grain != arena_header)
        return false;
    auto at = static_cast<WORD>(offset);
    const Arena& arena = heap.arena(at);
    if (heap.type(at) == type_free || arena.next <= at || arena.next > info.last ||
        heap.prev(arena.next) != at)
        return false;
    WORD prev = heap.prev(at);
    return at == info.first ? prev == at : prev < at && heap.arena(prev).next == at;
}

struct Block {
    WORD arena;
    HandleEntry* entry; // moveable blocks
};

[[gnu::always_inline]] inline KX_ALLOCATOR_INTERNALS std::optional<Block> resolve(const Heap& heap,
                                                                                  HLOCAL handle) {
    WORD value = handle.value();
    // Bytes of a block start at a multiple of 16, while a moveable handle is a multiple of 4 plus
    // 2, so this bit tells the two kinds apart.
    if (value & 2) {
        unsigned at = value - 2u;
        if (at < heap.info().first || at >= heap.info().last || at % 4)
            return std::nullopt;
        HandleEntry& entry = heap.entry(value);
        unsigned arena = entry.data - arena_header;
        // Entry and arena must name each other. A freed handle fails on its flag, and so does one
        // taken but not yet filled in.
        if (entry.flags & entry_free || !is_busy_arena(heap, arena) ||
            heap.arena(WORD(arena)).handle != value)
            return std::nullopt;
        return Block{WORD(arena), &entry};
    }
    unsigned arena = value - arena_header;
    // Null fails the first test. A moveable block's data offset fails on the type, and a handle
    // table fails on its nonzero `handle`, so callers can neither free nor resize a table.
    if (value < arena_header || !is_busy_arena(heap, arena) || heap.type(WORD(arena)) != type_fixed ||
        heap.arena(WORD(arena)).handle != 0)
        return std::nullopt;
    return Block{WORD(arena), nullptr};
}

// Ten entries of 4 bytes plus the header fill an arena of 48 bytes exactly. The loop runs
// backwards so that the lowest handle is given out first: a table at 216 yields 226, 230 and so on
// up to 262.
KX_ALLOCATOR_INTERNALS bool add_handle_table(const Heap& heap) {
    WORD table = take(heap, arena_size_for(entries_per_table * sizeof(HandleEntry)));
    if (!table)
        return false;
    heap.arena(table).bytes = entries_per_table * sizeof(HandleEntry);
    heap.arena(table).handle = handle_table_mark;
    for (unsigned i = entries_per_table; i-- > 0;) {
        auto handle = static_cast<WORD>(table + arena_header + i * sizeof(HandleEntry) + 2);
        heap.entry(handle) = HandleEntry{heap.info().free_entries, entry_free, 0};
        heap.info().free_entries = handle;
    }
    return true;
}

// The entry stays marked free until allocate fills it in. Returns 0 when no entry is left and
// there is no room for another table.
KX_ALLOCATOR_INTERNALS WORD take_handle(const Heap& heap) {
    if (!heap.info().free_entries && !add_handle_table(heap))
        return 0;
    WORD handle = heap.info().free_entries;
    heap.info().free_entries = heap.entry(handle).data;
    return handle;
}

KX_ALLOCATOR_INTERNALS void return_handle(const Heap& heap, WORD handle) {
    heap.entry(handle) = HandleEntry{heap.info().free_entries, entry_free, 0};
    heap.info().free_entries = handle;
}

// The block's bytes are handed out up to `bytes`; the rest of its arena is not.
KX_ALLOCATOR_INTERNALS void hand_out(const Heap& heap, WORD arena, unsigned bytes) {
    std::byte* start = heap.bytes(arena + arena_header);
    unpoison(start, bytes);
    poison(start + bytes, heap.size(arena) - arena_header - bytes);
}

KX_ALLOCATOR_INTERNALS void free_arena(const Heap& heap, WORD arena) {
    // Must come before release, which may merge the arena and so change the size used here.
    poison(heap.bytes(arena + arena_header), heap.size(arena) - arena_header);
    release(heap, arena);
}

// Grows a block where it is, into a free arena after it.
KX_ALLOCATOR_INTERNALS bool grow_in_place(const Heap& heap, WORD arena, unsigned need) {
    WORD next = heap.arena(arena).next;
    if (heap.type(next) != type_free || heap.size(arena) + heap.size(next) < need)
        return false;
    unlink(heap, next);
    heap.arena(arena).next = heap.arena(next).next;
    heap.set_prev(heap.arena(arena).next, arena);
    carve(heap, arena, need);
    return true;
}

// The old arena is freed only after the copy, so both must fit in the heap at once, and a failed
// take leaves the old block intact. The copy covers the smaller of the old and new byte counts,
// not the arena's size. The caller records the new count and updates the handle entry.
KX_ALLOCATOR_INTERNALS WORD move_block(const Heap& heap, WORD arena, unsigned need, UINT bytes) {
    WORD moved = take(heap, need);
    if (!moved)
        return 0;
    const Arena& from = heap.arena(arena);
    heap.set_type(moved, heap.type(arena));
    heap.arena(moved).handle = from.handle;
    unpoison(heap.bytes(moved + arena_header), bytes);
    std::memcpy(heap.bytes(moved + arena_header), heap.bytes(arena + arena_header),
                std::min<unsigned>(from.bytes, bytes));
    free_arena(heap, arena);
    return moved;
}

template <class F>
KX_ALLOCATOR_INTERNALS auto with_heap(WORD segment, F&& f) -> decltype(f(std::declval<const Heap&>())) {
    Heap heap = Heap::open(segment);
    // Without a heap the result is the empty value of f's return type: null, false or 0.
    if (!heap)
        return {};
    Guard guard(heap);
    return f(heap);
}

} // namespace

KX_ALLOCATOR_INTERNALS bool init(WORD segment, UINT start, UINT end, bool locked) {
    DWORD segment_size = global_block_size(segment);
    unsigned at = std::max(round_up(start, grain), 16u);
    unsigned first = at + header_area + arena_header;
    // `end` is the offset of the last byte the heap may use, not one past it. The second test
    // keeps the subtractions below from wrapping.
    if (end >= segment_size || end + 1u < 2 * arena_header)
        return false;
    unsigned last_start = end + 1u - arena_header;
    // Rounds down to 8 mod 16. With start 16 and end 0xFFFF, the first arena is at 216 and the
    // last at 65528, which leaves one free arena of 65312 bytes.
    unsigned last = last_start - (last_start - arena_header) % grain;
    if (last < first + grain)
        return false;

    std::byte* base = sel::tile(segment);
    auto* info = reinterpret_cast<HeapHeader*>(base + at);
    *info = HeapHeader{};
    info->magic = heap_magic;
    info->first = static_cast<WORD>(first);
    info->last = static_cast<WORD>(last);
    info->flags = locked ? flag_locked : 0;
    Heap heap(base, info);
    heap.arena(info->first) = Arena{static_cast<WORD>(first | type_free), static_cast<WORD>(last), 0, 0};
    // The last arena is busy, its own successor, and has the first as its predecessor.
    heap.arena(info->last) = Arena{static_cast<WORD>(first | type_fixed), static_cast<WORD>(last), 0, 0};
    push(heap, info->first);
    poison(base + first, last + arena_header - first);
    auto pointer = static_cast<WORD>(at);
    // Written last: the checks above return before anything is written, so a refused init leaves
    // the segment as it was.
    std::memcpy(base + heap_pointer_offset, &pointer, sizeof pointer);
    return true;
}

KX_ALLOCATOR_INTERNALS HLOCAL allocate(WORD segment, UINT flags, UINT bytes) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> HLOCAL {
        if (bytes > max_bytes)
            return HLOCAL();
        WORD handle = 0;
        // The handle comes first because it may need a new table; if that fails, there is no arena
        // to give back. If the arena then fails, the handle is returned, but a new table stays for
        // later use.
        if (flags & LMEM_MOVEABLE && !(handle = take_handle(heap)))
            return HLOCAL();
        WORD arena = take(heap, arena_size_for(bytes));
        if (!arena) {
            if (handle)
                return_handle(heap, handle);
            return HLOCAL();
        }
        heap.set_type(arena, handle ? type_moveable : type_fixed);
        // Zero bytes are allowed and give a real block, with an arena of 16 bytes.
        heap.arena(arena).bytes = static_cast<WORD>(bytes);
        heap.arena(arena).handle = handle;
        hand_out(heap, arena, bytes);
        auto data = static_cast<WORD>(arena + arena_header);
        if (flags & LMEM_ZEROINIT)
            std::memset(heap.bytes(data), 0, bytes);
        if (!handle)
            return HLOCAL(data);
        heap.entry(handle) = HandleEntry{data, 0, 0};
        return HLOCAL(handle);
    });
}

KX_ALLOCATOR_INTERNALS HLOCAL reallocate(WORD segment, HLOCAL handle, UINT bytes, UINT flags) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> HLOCAL {
        auto block = resolve(heap, handle);
        if (!block || bytes > max_bytes)
            return HLOCAL();
        // Nothing is changed for LMEM_MODIFY; the call only confirms that the handle is good.
        if (flags & LMEM_MODIFY)
            return handle;
        WORD arena = block->arena;
        // Read before the block can move or be cut, as the zero fill below starts where the old
        // bytes ended.
        unsigned old_bytes = heap.arena(arena).bytes;
        unsigned need = arena_size_for(bytes);
        if (need <= heap.size(arena)) {
            carve(heap, arena, need);
        } else if (!grow_in_place(heap, arena, need)) {
            // A fixed block moves only if LMEM_MOVEABLE is given, since its handle is its offset
            // and changes with it. A moveable block moves when unlocked, or with that flag even
            // when locked.
            bool may_move = flags & LMEM_MOVEABLE || (block->entry && block->entry->locks == 0);
            if (!may_move || !(arena = move_block(heap, arena, need, bytes)))
                return HLOCAL();
        }
        heap.arena(arena).bytes = static_cast<WORD>(bytes);
        hand_out(heap, arena, bytes);
        auto data = static_cast<WORD>(arena + arena_header);
        if (flags & LMEM_ZEROINIT && bytes > old_bytes)
            std::memset(heap.bytes(data + old_bytes), 0, bytes - old_bytes);
        if (!block->entry)
            return HLOCAL(data);
        // The entry pointer is still good after a move, because handle tables themselves stay in
        // place.
        block->entry->data = data;
        return handle;
    });
}

KX_ALLOCATOR_INTERNALS bool free(WORD segment, HLOCAL handle) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS {
        auto block = resolve(heap, handle);
        if (!block)
            return false;
        if (block->entry)
            return_handle(heap, handle.value());
        free_arena(heap, block->arena);
        return true;
    });
}

KX_ALLOCATOR_INTERNALS void* lock(WORD segment, HLOCAL handle) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> void* {
        auto block = resolve(heap, handle);
        if (!block)
            return nullptr;
        // The count stops at 255 and does not wrap to 0, which would make a locked block look free
        // to move. Fixed blocks have no count.
        if (block->entry && block->entry->locks < max_lock_count)
            ++block->entry->locks;
        return heap.bytes(block->arena + arena_header);
    });
}

KX_ALLOCATOR_INTERNALS bool unlock(WORD segment, HLOCAL handle) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS {
        auto block = resolve(heap, handle);
        if (!block || !block->entry || block->entry->locks == 0)
            return false;
        // True means that the block is still locked. False covers the last unlock, but also a
        // fixed block, one that was not locked and a bad handle.
        return --block->entry->locks != 0;
    });
}

KX_ALLOCATOR_INTERNALS UINT size(WORD segment, HLOCAL handle) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> UINT {
        auto block = resolve(heap, handle);
        // This is the arena's room, not the size asked for: a block of 9 bytes reports 24, though
        // only 9 were handed out.
        return block ? static_cast<UINT>(heap.size(block->arena) - arena_header) : 0;
    });
}

KX_ALLOCATOR_INTERNALS UINT flags(WORD segment, HLOCAL handle) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> UINT {
        auto block = resolve(heap, handle);
        return block && block->entry ? block->entry->locks : 0;
    });
}

KX_ALLOCATOR_INTERNALS HLOCAL handle(WORD segment, UINT offset) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> HLOCAL {
        unsigned arena = offset - arena_header;
        if (offset < arena_header || !is_busy_arena(heap, arena))
            return HLOCAL();
        WORD value = heap.arena(WORD(arena)).handle;
        if (value == handle_table_mark)
            return HLOCAL();
        // A fixed block's handle is the offset itself; a moveable block's is the one stored in its
        // arena.
        return HLOCAL(value ? value : static_cast<WORD>(offset));
    });
}

KX_ALLOCATOR_INTERNALS UINT largest_free(WORD segment, UINT limit) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS -> UINT {
        const HeapHeader& info = heap.info();
        unsigned bin = last_listed(info);
        if (bin == bin_count)
            return 0;
        // All arenas on this list have one size, so no walk is needed: list 4 holds arenas of 80
        // bytes, which gives 72.
        if (bin < exact_bins)
            return std::min<UINT>(static_cast<UINT>((bin + 1) * grain - arena_header), limit);
        // When even the smallest size on the list reaches the limit, the walk is spared: list 72
        // gives at least 1160 bytes, so a limit of 1000 is returned at once.
        if (smallest_of_mixed_bin(bin) - arena_header >= limit)
            return limit;
        unsigned largest = 0;
        for (WORD at = info.bins[bin]; at; at = heap.arena(at).handle)
            largest = std::max(largest, heap.size(at));
        return std::min<UINT>(static_cast<UINT>(largest - arena_header), limit);
    });
}

KX_ALLOCATOR_INTERNALS bool first_arena(LOCALARENA& arena, WORD segment) {
    return with_heap(segment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS {
        WORD first = heap.info().first;
        arena = LOCALARENA{segment, first, heap.arena(first).next, heap.type(first)};
        return true;
    });
}

KX_ALLOCATOR_INTERNALS bool next_arena(LOCALARENA& arena) {
    return with_heap(arena.wSegment, [&](const Heap& heap) KX_ALLOCATOR_INTERNALS {
        const HeapHeader& info = heap.info();
        WORD next = arena.wNext;
        // Ends the walk at the last arena, which names itself as next. The lock is held for one
        // step only, so the heap must not change between steps if the walk is to be consistent.
        if (arena.wArena == next || next < info.first || next > info.last || next % grain != arena_header)
            return false;
        arena = LOCALARENA{arena.wSegment, next, heap.arena(next).next, heap.type(next)};
        return true;
    });
}

} // namespace kx::platform::local_heap
