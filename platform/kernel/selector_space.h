// The 16-bit selector space over the flat address space. Global blocks live in one reserved arena
// of 64 KB tiles, tile n belonging to selector n, so an address inside the arena shows its selector
// and offset directly and a block of several tiles is contiguous. Any other address (stack, static
// data, the C library's heap) gets an alias selector for its 64 KB region, made on first use.
//
// Process-wide and thread-safe; usable before any static initialiser has run.
#pragma once

#include <win/memory.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kx::platform {
namespace selectors {

using kxwin::detail::tile_arena; // public, for the inline SELECTOROF

inline constexpr unsigned tile_shift = 16;
inline constexpr std::size_t tile_size = std::size_t{1} << tile_shift;
inline constexpr std::size_t selector_count = 0x10000;
inline constexpr WORD first_selector = 0x20; // below: null and the error codes that handles stand for

enum class Kind : std::uint8_t { free, block, alias };

// What each selector is; written under the lock of the selector space.
extern std::array<std::atomic<Kind>, selector_count> kinds;

// Base address of a selector's tile; its 64 KB are addressable (committed on first touch).
inline std::byte* tile(WORD selector) {
    return reinterpret_cast<std::byte*>(tile_arena.base.load(std::memory_order_acquire)) +
           (std::size_t{selector} << tile_shift);
}

// Runs of consecutive tiles for global blocks. A freed selector is reused only after many others,
// so that a stale handle most likely finds nothing. Return 0 when no run of that length is free.
WORD take_run(unsigned count);
bool extend_run(WORD first, unsigned count, unsigned new_count); // in place, when the tiles are free
void release_run(WORD first, unsigned count);

// Whether the selector's tile belongs to a global block.
inline bool is_block(WORD selector) {
    return kinds[selector].load(std::memory_order_acquire) == Kind::block;
}

// How many bytes of a tile may have been written since it was last known to be zero.
std::size_t dirty_bytes(WORD selector);
void note_dirty(WORD selector, std::size_t bytes);

void* address_of(WORD selector, WORD offset);

} // namespace selectors
} // namespace kx::platform
