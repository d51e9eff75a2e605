/*
 * Serves and frees the memory behind operator new and delete, choosing by four process-wide
 * switches between the library's or task's local heap, the task's manager and global memory. An
 * allocation first lets the monitor read its settings, then picks a heap and records the result
 * under one lock, and turns to the failure handler only after letting go of the lock. A release
 * drops the monitor's record and frees the memory, again under one lock. Messages wait until the
 * lock is free, because reporting can take the lock or allocate.
 */
#include "object/kxmem_route.h"

#include "object/kxmem_lock.h"
#include "object/kxmem_manager.h"
#include "object/kxmem_message.h"
#include "object/kxmem_monitor.h"
#include <kx/core/app/kxlibrary.h>
#include <kx/core/object/kxmem.h>

#include <kxhost_memory.h>

#include <atomic>
#include <mutex>
#include <optional>

namespace kxmem {
namespace {

constexpr std::size_t largest_small_request = 1024;
constexpr std::size_t tile_alignment = 0x10000;

// By default only the manager is on. When several are set, use_local wins over use_global, and
// use_global over use_manager. local_exhausted is set by local_allocate and never cleared here.
struct Switches {
    std::atomic<int> use_manager{1};
    std::atomic<int> use_global{0};
    std::atomic<int> use_local{0};
    std::atomic<int> local_exhausted{0};
};

constinit Switches switches;
constinit SpinLock lock;
// Null stands for the default, KxMemAllocError.
constinit std::atomic<KxMemAllocErrorHandler> failure_handler{nullptr};
[[gnu::tls_model("initial-exec")]] constinit thread_local bool reporting_failure = false;

bool on(const std::atomic<int>& value) {
    return value.load(std::memory_order_relaxed) != 0;
}

// Returns the new setting, not the one it replaces.
int set(std::atomic<int>& value, int setting) {
    value.store(setting, std::memory_order_relaxed);
    return setting;
}

// The library's own local heap: KXCORE's data segment while it is loaded, else the process's.
WORD library_segment() {
    HINSTANCE library = KxLibraryState().hInstance;
    return library ? library.value() : GetProcessDataSegment();
}

void* global_allocate(std::size_t size) {
    // GlobalAlloc takes a 32-bit size; without this test the cast below would cut a larger request
    // down to a small block.
    if (size > 0xFFFFFFFFu)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    void* p = GlobalLock(block);
    if (!p && block)
        GlobalFree(block);
    return p;
}

// A local heap first; when it is exhausted, global memory from then on while the manager is off.
void* local_allocate(WORD segment, std::size_t size) {
    // Larger requests do not fit the 16-bit size of a local heap. They go straight to global
    // memory, and they set local_exhausted as well.
    if (size <= 0xFFFF) {
        HLOCAL block = LocalAllocIn(segment, LMEM_FIXED, static_cast<UINT>(size));
        if (void* p = LocalLockIn(segment, block))
            return p;
        if (block)
            LocalFreeIn(segment, block);
    }
    switches.local_exhausted.store(1, std::memory_order_relaxed);
    return global_allocate(size);
}

void* aligned_allocate(std::size_t size, std::size_t alignment) {
    // Global blocks start on 64 KB boundaries, so alignments up to that need no extra work.
    if (alignment <= tile_alignment)
        return global_allocate(size);
    // Takes `alignment` bytes more and moves up to the next boundary. With alignment 0x20000 and a
    // block at 0x30000 the remainder is 0x10000, so the result is 0x40000. The outer remainder
    // keeps a block that is already aligned where it is.
    auto* p = static_cast<std::byte*>(global_allocate(size + alignment));
    return p ? p + (alignment - reinterpret_cast<std::uintptr_t>(p) % alignment) % alignment : nullptr;
}

KxMemoryManager* task_manager(WORD task) {
    KxMemoryManager* manager = find_manager(task);
    return manager ? manager : make_manager(task);
}

// Chooses the heap of a request of the task whose stack segment is `task`; `manager_path` tells
// whether a handler's result is to be recorded.
void* route_allocation(std::size_t size, WORD task, bool& manager_path) {
    if (on(switches.use_local))
        return local_allocate(library_segment(), size);
    // With the default switches 1024 bytes still go to the manager and 1025 to global memory. An
    // exhausted local heap counts only while the manager is off.
    if (on(switches.use_global) || size > largest_small_request ||
        (!on(switches.use_manager) && on(switches.local_exhausted)))
        return global_allocate(size);
    if (on(switches.use_manager)) {
        KxMemoryManager* manager = task_manager(task);
        // Stays false when no manager could be made; a sub_allocate that fails leaves it true.
        manager_path = manager != nullptr;
        return manager ? sub_allocate(*manager, size) : nullptr;
    }
    return local_allocate(task, size);
}

bool local_release(WORD segment, WORD selector, WORD offset) {
    if (selector != segment)
        return false; // not in this heap at all
    HLOCAL block = LocalHandleIn(segment, offset);
    if (!block)
        return false;
    LocalUnlockIn(segment, block);
    // LocalFree returns null on success, hence the negation; GlobalFree below does the same.
    return !LocalFreeIn(segment, block);
}

// A global block is freed only from its start: a pointer inside one is a sub-allocation or nothing.
bool global_release(WORD selector, WORD offset) {
    if (offset != 0)
        return sub_release(selector, offset);
    DWORD found = GlobalHandle(selector);
    if (!found)
        return true;
    // GlobalHandle returns the handle in the low word and the selector in the high word.
    HGLOBAL block(LOWORD(found));
    GlobalUnlock(block);
    return !GlobalFree(block);
}

bool route_release(void* p) {
    WORD selector = SELECTOROF(p);
    WORD offset = OFFSETOF(p);
    if (on(switches.use_local))
        return local_release(library_segment(), selector, offset);
    // Locked global blocks start at offset 0, so with the manager on any other offset is taken for
    // a sub-allocation.
    if (!on(switches.use_global) && on(switches.use_manager) && offset != 0) {
        sub_release(selector, offset); // whichever task's heap the segment is
        return true;
    }
    WORD task = GetTaskStackSegment();
    // With the manager off, pointers outside the task's own segment come here too. global_release
    // passes non-zero offsets on to sub_release, so blocks handed out while the manager was on are
    // still looked up there.
    if (on(switches.use_global) || (selector != task && (!on(switches.use_manager) || offset == 0)))
        return global_release(selector, offset);
    if (on(switches.use_manager)) {
        sub_release(selector, offset);
        return true;
    }
    return local_release(task, selector, offset);
}

// Called without the lock, so a handler may allocate or release. What it returns becomes the
// result of the allocation.
void* after_failure(std::size_t size) {
    KxMemAllocErrorHandler handler = failure_handler.load(std::memory_order_relaxed);
    return handler ? handler(static_cast<DWORD>(size), 0) : KxMemAllocError(static_cast<DWORD>(size));
}

} // namespace

SpinLock& allocator_lock() {
    return lock;
}

void* allocate(std::size_t size, std::size_t alignment) {
    // A request for zero bytes must still yield a non-null pointer of its own, so it is served as
    // one byte.
    size = std::max<std::size_t>(size, 1);
    std::optional<kxhost::AllocationRequest> request;
    if (kxhost::allocation_failure_armed())
        request.emplace();
    WORD task = GetTaskStackSegment();
    // Must come before the lock is taken: it takes the lock itself to make the monitor's table.
    monitor::before_allocation(task);
    void* p = nullptr;
    bool manager_path = false;
    // A request that is told to fail skips every heap and the record, then goes through the
    // failure handling like a real shortage.
    if (!request || !request->fails()) {
        std::lock_guard guard(lock);
        // release makes the same test, so a block must be released with the alignment it was
        // allocated with.
        p = alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? aligned_allocate(size, alignment)
                                                         : route_allocation(size, task, manager_path);
        if (p)
            monitor::record_allocation(p, size);
    }
    monitor::flush_messages();
    if (p)
        return p;
    p = after_failure(size);
    if (p && manager_path) {
        std::lock_guard guard(lock);
        monitor::record_allocation(p, size);
    }
    return p;
}

void release(void* p, std::size_t alignment) {
    if (!p)
        return;
    bool known, released;
    {
        // Dropping the record and freeing share one hold of the lock. Otherwise another thread
        // could be given the same address while its old entry is still in the table.
        std::lock_guard guard(lock);
        known = monitor::record_release(p); // a delete the monitor cannot match is released all the same
        released = alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? global_release(SELECTOROF(p), 0)
                                                                : route_release(p);
    }
    if (!known)
        monitor::report_bogus_delete(p);
    if (!released)
        show_message("delete:  Attempted to free invalid handle.");
}

} // namespace kxmem

using namespace kxmem;

void* KxAllocMem(std::size_t size) {
    return allocate(size);
}
void KxFreeMem(void* p) {
    release(p);
}

int KxSetUseMemManager(int on) {
    return set(switches.use_manager, on);
}
int KxGetUseMemManager() {
    return switches.use_manager.load(std::memory_order_relaxed);
}
int KxSetUseGlobalMem(int on) {
    return set(switches.use_global, on);
}
int KxGetUseGlobalMem() {
    return switches.use_global.load(std::memory_order_relaxed);
}
int KxSetUseLocalMem(int on) {
    return set(switches.use_local, on);
}
int KxGetUseLocalMem() {
    return switches.use_local.load(std::memory_order_relaxed);
}

KxMemoryManager* KxInitMemoryManager() {
    WORD task = GetTaskStackSegment();
    std::lock_guard guard(lock);
    return task_manager(task);
}

KxMemoryManager* KxFindMemoryManager(unsigned short task) {
    std::lock_guard guard(lock);
    return find_manager(task);
}

// Destroys the calling task's manager, if it has one; the next request routed to the manager makes
// a new one.
void KxResetMemoryManager() {
    WORD task = GetTaskStackSegment();
    std::lock_guard guard(lock);
    if (KxMemoryManager* manager = find_manager(task))
        destroy_manager(*manager);
}

void* KxMemAllocError(DWORD) {
    // Showing the message may allocate, and a failure there comes back to this function on the
    // same thread. The flag ends that recursion.
    if (reporting_failure)
        return nullptr; // the report itself ran out of memory
    reporting_failure = true;
    // Nothing may be thrown out of here: the flag would stay set and silence later reports of this
    // thread, and the nothrow forms of operator new would end the process.
    try {
        kxhost::AllocationFailureExemption exemption;
        show_message("Memory allocation error.");
    } catch (...) {
    }
    reporting_failure = false;
    return nullptr;
}

KxMemAllocErrorHandler KxGetMemAllocErrorHandler() {
    return failure_handler.load(std::memory_order_relaxed);
}

// Returns the previous handler, so that a caller can put it back; null restores the default.
KxMemAllocErrorHandler KxSetMemAllocErrorHandler(KxMemAllocErrorHandler handler) {
    return failure_handler.exchange(handler, std::memory_order_relaxed);
}
