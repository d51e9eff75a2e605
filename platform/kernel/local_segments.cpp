/*
 * Makes data segments with a local heap in each and picks the one a thread works on: its task's
 * while a session runs, otherwise a shared process segment made on first use.
 */
#include "kernel/local_segments.h"

#include "kernel/global_memory.h"
#include "kernel/local_heap.h"
#include "kernel/session.h"
#include "kernel/task.h"

#include <win/memory.h>

#include <atomic>
#include <mutex>

namespace kx::platform {
namespace {

constexpr DWORD data_segment_size = 0x10000;
// The first 16 bytes stay outside the heap, as the word at offset 6 points to its header.
constexpr UINT heap_start = 16;

constinit std::atomic<WORD> process_segment{0};
constinit std::mutex process_segment_lock;

// The task of the calling thread while a session runs.
Task* running_task() {
    return current_session() ? current_task() : nullptr;
}

WORD make_process_segment() {
    std::lock_guard guard(process_segment_lock);
    // Tested again under the lock, since another thread may have made the segment meanwhile. A
    // failed attempt stores 0, so the next call tries again.
    if (!process_segment.load(std::memory_order_relaxed))
        process_segment.store(make_data_segment().value(), std::memory_order_release);
    return process_segment.load(std::memory_order_relaxed);
}

WORD the_process_segment() {
    // Acquire pairs with the release store, so a thread that sees the segment also sees its
    // finished heap.
    WORD segment = process_segment.load(std::memory_order_acquire);
    return segment ? segment : make_process_segment();
}

} // namespace

HGLOBAL make_data_segment() {
    HGLOBAL segment = global_allocate(GMEM_FIXED | GMEM_ZEROINIT, data_segment_size);
    if (segment && !local_heap::init(segment.value(), heap_start, data_segment_size - 1, true)) {
        global_free(segment);
        return HGLOBAL();
    }
    return segment;
}

void free_data_segment(HGLOBAL segment) {
    global_free(segment);
}

WORD process_data_segment() {
    return the_process_segment();
}

WORD current_data_segment() {
    Task* task = running_task();
    return task ? task->data_segment : the_process_segment();
}

WORD task_stack_segment() {
    Task* task = running_task();
    return task ? task->stack_segment : the_process_segment();
}

} // namespace kx::platform
