// The memory that loaded resources live in: a copy of the resource's data per load, handed out
// as an HGLOBAL and locked, unlocked and freed like a global memory block.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <span>

namespace kx::platform {

HGLOBAL allocate_resource_memory(std::span<const std::uint8_t> data); // a block holding a copy
void* lock_resource_memory(HGLOBAL block);                            // null for a stale handle
bool unlock_resource_memory(HGLOBAL block);                           // true while still locked
bool free_resource_memory(HGLOBAL block);                             // false for a stale handle

// The data of a loaded resource, for readers that must stay inside it: of a block, and from an
// address inside one to its end. Empty for a stale handle or an address in no block.
std::span<const std::uint8_t> resource_memory_data(HGLOBAL block);
std::span<const std::uint8_t> resource_memory_from(const void* address);

// Told of a block just before it is freed, so that what was made of the resource goes with it.
// One observer for the process; null for none.
using DiscardObserver = void (*)(HGLOBAL block);
void set_discard_observer(DiscardObserver observer);

} // namespace kx::platform
