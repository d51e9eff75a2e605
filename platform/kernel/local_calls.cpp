// The local-heap calls: on the current data segment, or on a named segment.
#include "kernel/global_injection.h"
#include "kernel/local_heap.h"
#include "kernel/local_segments.h"

using namespace kx::platform;

namespace {

WORD segment_or_current(WORD segment) {
    return segment ? segment : current_data_segment();
}

} // namespace

HLOCAL LocalAllocIn(WORD segment, UINT flags, UINT bytes) {
    if (allocation_call_fails())
        return HLOCAL();
    return local_heap::allocate(segment_or_current(segment), flags, bytes);
}

HLOCAL LocalReAllocIn(WORD segment, HLOCAL block, UINT bytes, UINT flags) {
    if (!(flags & LMEM_MODIFY) && allocation_call_fails())
        return HLOCAL();
    return local_heap::reallocate(segment_or_current(segment), block, bytes, flags);
}

HLOCAL LocalFreeIn(WORD segment, HLOCAL block) {
    return local_heap::free(segment_or_current(segment), block) ? HLOCAL() : block;
}

void* LocalLockIn(WORD segment, HLOCAL block) {
    return local_heap::lock(segment_or_current(segment), block);
}
BOOL LocalUnlockIn(WORD segment, HLOCAL block) {
    return local_heap::unlock(segment_or_current(segment), block);
}
UINT LocalSizeIn(WORD segment, HLOCAL block) {
    return local_heap::size(segment_or_current(segment), block);
}
UINT LocalFlagsIn(WORD segment, HLOCAL block) {
    return local_heap::flags(segment_or_current(segment), block);
}
HLOCAL LocalHandleIn(WORD segment, UINT offset) {
    return local_heap::handle(segment_or_current(segment), offset);
}
UINT LocalCompactIn(WORD segment, UINT) {
    return local_heap::largest_free(segment_or_current(segment), 0xFFFF);
}
UINT LocalLargestFreeIn(WORD segment, UINT limit) {
    return local_heap::largest_free(segment_or_current(segment), limit);
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    return LocalAllocIn(0, flags, bytes);
}
HLOCAL LocalReAlloc(HLOCAL block, UINT bytes, UINT flags) {
    return LocalReAllocIn(0, block, bytes, flags);
}
HLOCAL LocalFree(HLOCAL block) {
    return LocalFreeIn(0, block);
}
void* LocalLock(HLOCAL block) {
    return LocalLockIn(0, block);
}
BOOL LocalUnlock(HLOCAL block) {
    return LocalUnlockIn(0, block);
}
UINT LocalSize(HLOCAL block) {
    return LocalSizeIn(0, block);
}
UINT LocalFlags(HLOCAL block) {
    return LocalFlagsIn(0, block);
}
HLOCAL LocalHandle(UINT offset) {
    return LocalHandleIn(0, offset);
}
UINT LocalCompact(UINT minFree) {
    return LocalCompactIn(0, minFree);
}

BOOL LocalInit(WORD segment, UINT start, UINT end) {
    return local_heap::init(segment_or_current(segment), start, end, false);
}

BOOL LocalFirstArena(LOCALARENA* arena, WORD segment) {
    return arena && local_heap::first_arena(*arena, segment_or_current(segment));
}

BOOL LocalNextArena(LOCALARENA* arena) {
    return arena && local_heap::next_arena(*arena);
}

WORD GetTaskStackSegment() {
    return task_stack_segment();
}
WORD GetProcessDataSegment() {
    return process_data_segment();
}
