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

} // namespace kx::platform
