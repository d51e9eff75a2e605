// KERNEL memory: global memory, local heaps, and the selector:offset view of an address.
#pragma once

#include <win/types.h>

#include <atomic>
#include <cstdint>

#pragma GCC visibility push(default)

// ----- Selectors (docs/porting.md, "Memory") ---------------------------------------------------

// What the inline SELECTOROF reads; the platform's own, not for use by programs.
namespace kxwin::detail {

// The arena of global memory's 64 KB tiles, tile n belonging to selector n; empty until first used.
struct TileArena {
    std::atomic<std::uintptr_t> base;
    std::atomic<std::uintptr_t> bytes; // set before the base
};
extern TileArena tile_arena;

WORD alias_selector_of(const void* address); // the selector of an address outside the arena

} // namespace kxwin::detail

// Selector and offset of an address, as 16-bit code saw a far pointer. Every address has one
// selector:offset pair and MAKELP gives the address back; the null pointer is 0000:0000. Both are
// inline, as the macros that read a far pointer's halves were.
inline WORD SELECTOROF(const void* address) {
    auto value = reinterpret_cast<std::uintptr_t>(address);
    std::uintptr_t base = kxwin::detail::tile_arena.base.load(std::memory_order_acquire);
    if (base && value - base < kxwin::detail::tile_arena.bytes.load(std::memory_order_relaxed))
        return static_cast<WORD>((value - base) >> 16);
    return kxwin::detail::alias_selector_of(address);
}
// Tiles and the regions that aliases stand for are both 64 KB aligned.
inline WORD OFFSETOF(const void* address) {
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(address) & 0xFFFF);
}
void* MAKELP(WORD selector, WORD offset);

// ----- Global memory -----------------------------------------------------------------------------

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// GlobalFlags
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

// Blocks are process-wide and may be used from any thread. Sizes are rounded up to 32 bytes; a
// block larger than 64 KB spans consecutive selectors, 64 KB apart (a huge block).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// May move a moveable block that is not locked (or any block with GMEM_MOVEABLE); a moved block
// gets a new handle, which is returned.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL block); // null once freed, else the handle
void* GlobalLock(HGLOBAL block);   // the block's address (offset 0); null for a stale handle
BOOL GlobalUnlock(HGLOBAL block);  // nonzero while the block stays locked
DWORD GlobalSize(HGLOBAL block);   // the rounded size; 0 for a stale handle
UINT GlobalFlags(HGLOBAL block);   // GMEM_DISCARDABLE, GMEM_SHARE, GMEM_DISCARDED and the lock count
// Low word: the handle of the block that `selector` belongs to; high word: its first selector.
// 0 when the selector belongs to no block.
DWORD GlobalHandle(UINT selector);

// ----- Local heaps -------------------------------------------------------------------------------

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define NONZEROLHND LMEM_MOVEABLE
#define NONZEROLPTR LMEM_FIXED

// LocalFlags
#define LMEM_DISCARDED 0x4000
#define LMEM_LOCKCOUNT 0x00FF

// A block of n bytes takes an arena of n + 8 bytes rounded up to 16; its bytes are 16-aligned.
// The plain calls work on the heap of the calling task's current data segment (outside every task,
// on the process's own data segment). A fixed block's handle is its offset; a moveable block's
// handle names an entry of the heap's handle table.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL block, UINT bytes, UINT flags);
HLOCAL LocalFree(HLOCAL block); // null once freed, else the handle
void* LocalLock(HLOCAL block);  // segment:offset of the block's bytes; null for a bad handle
BOOL LocalUnlock(HLOCAL block); // nonzero while a moveable block stays locked
UINT LocalSize(HLOCAL block);   // the bytes the block can hold; 0 for a bad handle
UINT LocalFlags(HLOCAL block);
HLOCAL LocalHandle(UINT offset); // the handle of the block whose bytes start at `offset`; 0 if none
UINT LocalCompact(UINT minFree); // the largest free block in bytes; nothing moves

// Makes the bytes from `start` to `end` (inclusive) of `segment` (0: the current data segment) a
// local heap; the segment's word at offset 6 then holds the heap's own offset, as in a data segment.
// A heap made so is not locked: its users keep to one thread at a time, as on Windows 3.x. The data
// segment heaps of instances and of the process are locked.
BOOL LocalInit(WORD segment, UINT start, UINT end);

// The same calls on the heap of a named segment: where 16-bit code loaded DS with the heap's
// segment around the call, this code names it.
HLOCAL LocalAllocIn(WORD segment, UINT flags, UINT bytes);
HLOCAL LocalReAllocIn(WORD segment, HLOCAL block, UINT bytes, UINT flags);
HLOCAL LocalFreeIn(WORD segment, HLOCAL block);
void* LocalLockIn(WORD segment, HLOCAL block);
BOOL LocalUnlockIn(WORD segment, HLOCAL block);
UINT LocalSizeIn(WORD segment, HLOCAL block);
UINT LocalFlagsIn(WORD segment, HLOCAL block);
HLOCAL LocalHandleIn(WORD segment, UINT offset);
UINT LocalCompactIn(WORD segment, UINT minFree);
// LocalCompactIn for a caller that only asks whether a block of up to `limit` bytes fits: the size
// of the largest free block, or `limit` when that is smaller. Up to 1 KB it takes constant time.
UINT LocalLargestFreeIn(WORD segment, UINT limit);

// Walks the arenas of a local heap in address order, from its first arena to the last, which is its
// own successor. wType holds the arena's two type bits: 0 free, 1 fixed, 3 moveable.
struct LOCALARENA {
    WORD wSegment;
    WORD wArena; // offset of the arena's header
    WORD wNext;  // offset of its successor's header
    WORD wType;
};
BOOL LocalFirstArena(LOCALARENA* arena, WORD segment);
BOOL LocalNextArena(LOCALARENA* arena); // FALSE after the last arena

// ----- Data segments of the heaps ----------------------------------------------------------------

// The calling task's own data segment (its stack segment, the value that identifies the task), or
// outside every task the process's own data segment, whose heap threads outside tasks share.
WORD GetTaskStackSegment();
WORD GetProcessDataSegment();

#pragma GCC visibility pop
