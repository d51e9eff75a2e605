// The local-heap calls: on the current data segment, or on a named segment.
#include "entry_points.h"
#include "kernel/global_injection.h"
#include "kernel/local_heap.h"
#include "kernel/local_segments.h"

using namespace kx::platform;

namespace {

// Segment 0 stands for the current data segment, looked up anew on each call, so the same call can
// reach another heap once the current segment changes. A handle has meaning only within its heap:
// pass the segment that the block came from.
WORD segment_or_current(WORD segment) {
    return segment ? segment : current_data_segment();
}

} // namespace

HLOCAL kx::api::LocalAllocIn(WORD segment, UINT flags, UINT bytes) {
    if (allocation_call_fails())
        return HLOCAL();
    return local_heap::allocate(segment_or_current(segment), flags, bytes);
}

HLOCAL kx::api::LocalReAllocIn(WORD segment, HLOCAL block, UINT bytes, UINT flags) {
    // With LMEM_MODIFY the heap returns the handle and allocates nothing, so the failure check is
    // skipped. Otherwise it runs before the heap is touched, and a failing call leaves the block
    // as it was.
    if (!(flags & LMEM_MODIFY) && allocation_call_fails())
        return HLOCAL();
    return local_heap::reallocate(segment_or_current(segment), block, bytes, flags);
}

HLOCAL kx::api::LocalFreeIn(WORD segment, HLOCAL block) {
    // Null means success; a block that could not be freed comes back unchanged.
    return local_heap::free(segment_or_current(segment), block) ? HLOCAL() : block;
}

void* kx::api::LocalLockIn(WORD segment, HLOCAL block) {
    return local_heap::lock(segment_or_current(segment), block);
}
BOOL kx::api::LocalUnlockIn(WORD segment, HLOCAL block) {
    return local_heap::unlock(segment_or_current(segment), block);
}
UINT kx::api::LocalSizeIn(WORD segment, HLOCAL block) {
    return local_heap::size(segment_or_current(segment), block);
}
UINT kx::api::LocalFlagsIn(WORD segment, HLOCAL block) {
    return local_heap::flags(segment_or_current(segment), block);
}
HLOCAL kx::api::LocalHandleIn(WORD segment, UINT offset) {
    return local_heap::handle(segment_or_current(segment), offset);
}
UINT kx::api::LocalCompactIn(WORD segment, UINT) {
    // No block is moved and the size asked for is ignored. The limit 0xFFFF is more than a heap
    // can hold, so the largest size comes back uncut.
    return local_heap::largest_free(segment_or_current(segment), 0xFFFF);
}
UINT kx::api::LocalLargestFreeIn(WORD segment, UINT limit) {
    return local_heap::largest_free(segment_or_current(segment), limit);
}

HLOCAL kx::api::LocalAlloc(UINT flags, UINT bytes) {
    // From here to LocalCompact, each call passes segment 0 to its counterpart above, which also
    // makes the failure check where there is one.
    return kx::api::LocalAllocIn(0, flags, bytes);
}
HLOCAL kx::api::LocalReAlloc(HLOCAL block, UINT bytes, UINT flags) {
    return kx::api::LocalReAllocIn(0, block, bytes, flags);
}
HLOCAL kx::api::LocalFree(HLOCAL block) {
    return kx::api::LocalFreeIn(0, block);
}
void* kx::api::LocalLock(HLOCAL block) {
    return kx::api::LocalLockIn(0, block);
}
BOOL kx::api::LocalUnlock(HLOCAL block) {
    return kx::api::LocalUnlockIn(0, block);
}
UINT kx::api::LocalSize(HLOCAL block) {
    return kx::api::LocalSizeIn(0, block);
}
UINT kx::api::LocalFlags(HLOCAL block) {
    return kx::api::LocalFlagsIn(0, block);
}
HLOCAL kx::api::LocalHandle(UINT offset) {
    return kx::api::LocalHandleIn(0, offset);
}
UINT kx::api::LocalCompact(UINT minFree) {
    return kx::api::LocalCompactIn(0, minFree);
}

BOOL kx::api::LocalInit(WORD segment, UINT start, UINT end) {
    // The heap gets no lock, so only one thread at a time may use it.
    return local_heap::init(segment_or_current(segment), start, end, false);
}

BOOL kx::api::LocalFirstArena(LOCALARENA* arena, WORD segment) {
    // The resolved segment goes into the arena record, so LocalNextArena stays in this heap even
    // if the current segment changes during the walk.
    return arena && local_heap::first_arena(*arena, segment_or_current(segment));
}

BOOL kx::api::LocalNextArena(LOCALARENA* arena) {
    return arena && local_heap::next_arena(*arena);
}

WORD kx::api::GetTaskStackSegment() {
    return task_stack_segment();
}
WORD kx::api::GetProcessDataSegment() {
    return process_data_segment();
}
