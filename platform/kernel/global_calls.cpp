// The global-memory calls that allocate, and the host's view of global memory.
#include "entry_points.h"
#include "kernel/global_injection.h"
#include "kernel/global_memory.h"

#include <kxhost_memory.h>

using namespace kx::platform;

HGLOBAL kx::api::GlobalAlloc(UINT flags, DWORD bytes) {
    if (allocation_call_fails())
        return HGLOBAL();
    return global_allocate(flags, bytes);
}

HGLOBAL kx::api::GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags) {
    // GMEM_MODIFY only changes flags, so the test order keeps such a call from being counted as an
    // allocation request.
    if (!(flags & GMEM_MODIFY) && allocation_call_fails())
        return HGLOBAL();
    return global_reallocate(block, bytes, flags);
}

HGLOBAL kx::api::GlobalFree(HGLOBAL block) {
    // Null means the block was freed; the handle comes back when it names no block.
    return global_free(block) ? HGLOBAL() : block;
}

std::size_t kxhost::global_blocks_in_use() {
    return global_block_count();
}
