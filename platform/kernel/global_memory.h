// Global memory blocks of the process, behind the Global* calls. A block's handle is its first
// selector; its address is that selector's tile.
#pragma once

#include <win/types.h>

#include <cstddef>

namespace kx::platform {

// The calls without failures on purpose, for the platform's own blocks (data segments).
HGLOBAL global_allocate(UINT flags, DWORD bytes);
HGLOBAL global_reallocate(HGLOBAL block, DWORD bytes, UINT flags);
bool global_free(HGLOBAL block);

// Size of the block that `selector` is the first selector of; 0 when it is none.
DWORD global_block_size(WORD selector);
std::size_t global_block_count();

} // namespace kx::platform
