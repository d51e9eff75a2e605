#include "object/kxmem_monitor.h"

#include "object/kxmem_lock.h"
#include "object/kxmem_message.h"
#include "object/kxmem_table.h"
#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxmem.h>

#include <kxhost_memory.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kxmem::monitor {
namespace {

constexpr DWORD first_capacity = 2000;
constexpr DWORD capacity_step = 1000;
constexpr BYTE kind_global = 1;
// The platform's own records: in the table, so that their release matches, but in no report or dump.
constexpr BYTE kind_platform = 2;
constexpr std::size_t line_size = 64;

struct State {
    MonitorTable table;
    DWORD high_water = 0;
    DWORD live = 0;
    DWORD sequence = 0; // the entries keep its low 16 bits; the report counts "new" by all of it
    DWORD last_sequence = 0;
    LONG last_local_bytes = 0;
    LONG last_global_bytes = 0;
    HFILE dump = HFILE_ERROR;
    KxBogusDeleteCallback bogus_callback = nullptr;
};

// Bogus deletes that this thread finds while it reports one wait until that report has ended: the
// report may itself release memory that the monitor does not know (a message box's records, say).
// Beyond what the queue holds they go to standard error.
struct DeferredReports {
    bool reporting = false;
    std::size_t count = 0;
    std::array<void*, 64> pointers{};
};

constinit State state;
// Set from the allocation that found the monitor on until the monitor is closed; while it is clear,
// a task's allocation reads the settings whenever WIN.INI may have changed since they were last read.
constinit std::atomic<bool> settings_read{false};
constinit std::atomic<DWORD> read_generation{0}; // 0: never read since the monitor was closed
constinit std::atomic<bool> walk_heap{false};
[[gnu::tls_model("initial-exec")]] constinit thread_local bool in_hook = false;
[[gnu::tls_model("initial-exec")]] constinit thread_local bool table_growth_failed = false;
constinit thread_local DeferredReports deferred;

DWORD far_value(const void* p) {
    return static_cast<DWORD>(SELECTOROF(p)) << 16 | OFFSETOF(p);
}

void* pointer_of(DWORD value) {
    return MAKELP(HIWORD(value), LOWORD(value));
}

// A whole test suite can run under the monitor: KX_MEMMON=1 in the environment stands for
// "MemMon=1" from the process's first allocation on.
bool monitor_forced() {
    static const bool forced = [] {
        const char* value = std::getenv("KX_MEMMON");
        return value && *value && *value != '0';
    }();
    return forced;
}

// The settings are read from WIN.INI, which only tasks of a session can read, and only when it may
// read differently than it did the last time.
bool read_settings(WORD task) {
    bool mem_mon = monitor_forced();
    if (!is_task(task))
        return mem_mon;
    const DWORD generation = GetProfileGeneration();
    if (!mem_mon && read_generation.load(std::memory_order_relaxed) == generation)
        return false;
    read_generation.store(generation, std::memory_order_relaxed);
    mem_mon = mem_mon || GetProfileInt("Quorant", "MemMon", 0) != 0;
    const bool walk = GetProfileInt("Quorant", "WalkHeap", 0) != 0;
    if (walk_heap.load(std::memory_order_relaxed) != walk)
        walk_heap.store(walk, std::memory_order_relaxed);
    return mem_mon;
}

void write_dump(const char* text, std::size_t length) {
    if (state.dump != HFILE_ERROR)
        _lwrite(state.dump, text, static_cast<UINT>(length));
}

void report(void* p) {
    KxBogusDeleteCallback callback;
    {
        std::lock_guard guard(allocator_lock());
        callback = state.bogus_callback;
    }
    if (callback)
        callback(p);
    else
        show_message("Bogus delete (no registered callback).");
}

void write_entry(const char* kind, const MonitorEntry& entry) {
    if (state.dump == HFILE_ERROR || entry.bKind == kind_platform)
        return;
    char line[line_size];
    std::size_t length = KxFrmtStrN(line, sizeof line, "%s%d. %p, %d\r\n", kind, int(entry.wSequence),
                                    pointer_of(entry.dwPointer), int(entry.wSize));
    write_dump(line, length);
}

} // namespace

void before_allocation(WORD task) {
    if (settings_read.load(std::memory_order_acquire) && !walk_heap.load(std::memory_order_relaxed))
        return;
    if (in_hook)
        return; // an allocation made by the hook itself (the profile calls)
    in_hook = true;
    if (!settings_read.load(std::memory_order_acquire) && read_settings(task)) {
        std::lock_guard guard(allocator_lock());
        if (state.table.exists() || state.table.create(first_capacity))
            settings_read.store(true, std::memory_order_release);
    }
    if (walk_heap.load(std::memory_order_relaxed))
        WALKHEAP();
    in_hook = false;
}

void record_allocation(void* p, std::size_t size) {
    if (!state.table.exists())
        return;
    auto index = state.table.first_free();
    while (!index) {
        if (!state.table.grow(capacity_step)) {
            table_growth_failed = true;
            return;
        }
        index = state.table.first_free();
    }
    bool platform = kxhost::platform_bookkeeping();
    MonitorEntry entry{far_value(p), static_cast<WORD>(size), platform ? kind_platform : kind_global,
                       static_cast<WORD>(state.sequence)};
    state.table.fill(*index, entry, platform ? state.sequence : state.sequence++);
    ++state.live;
    write_entry("a", entry);
    state.high_water = std::max(state.high_water, *index + 1);
}

bool record_release(void* p) {
    if (!state.table.exists())
        return true;
    auto index = state.table.find(far_value(p));
    if (!index) // the platform's own records may be older than the table
        return kxhost::platform_bookkeeping();
    write_entry("d", state.table.entry(*index));
    state.table.clear(*index);
    --state.live;
    return true;
}

void report_bogus_delete(void* p) {
    if (deferred.reporting) {
        if (deferred.count < deferred.pointers.size())
            deferred.pointers[deferred.count++] = p;
        else
            std::fputs("KXCORE: Bogus delete (no registered callback).\n", stderr);
        return;
    }
    deferred.reporting = true;
    report(p);
    for (std::size_t next = 0; next < deferred.count; ++next)
        report(deferred.pointers[next]);
    deferred.count = 0;
    deferred.reporting = false;
}

void flush_messages() {
    if (!table_growth_failed)
        return;
    table_growth_failed = false;
    show_message("Reallocation of memBlock failed");
}

} // namespace kxmem::monitor

using namespace kxmem;
using namespace kxmem::monitor;

HFILE OPENDUMPFILE(const char* path) {
    HFILE file = _lcreat(path, 0);
    std::lock_guard guard(allocator_lock());
    state.dump = file;
    return file;
}

void CLOSEDUMPFILE() {
    std::lock_guard guard(allocator_lock());
    if (state.dump != HFILE_ERROR)
        _lclose(state.dump);
    state.dump = HFILE_ERROR;
}

void REGISTERBOGUSDELETECALLBACK(KxBogusDeleteCallback callback) {
    std::lock_guard guard(allocator_lock());
    state.bogus_callback = callback;
}

void KxCloseMemoryMonitor() {
    std::lock_guard guard(allocator_lock());
    settings_read.store(false, std::memory_order_release);
    read_generation.store(0, std::memory_order_relaxed);
    if (monitor_forced())
        return; // the table stays: it knows every live block of the process
    state.table.destroy();
    HFILE dump = state.dump;
    KxBogusDeleteCallback callback = state.bogus_callback;
    state = State{};
    state.dump = dump;
    state.bogus_callback = callback;
}

KxMemMonitorInfo KxGetMemMonitorInfo() {
    std::lock_guard guard(allocator_lock());
    return {state.table.exists() ? state.table.capacity() : 0, state.live, state.high_water, state.sequence};
}

void REPORTUNDELETED() {
    struct Sums {
        LONG bytes = 0;
        LONG count = 0;
    } local, global, fresh;
    LONG local_delta, global_delta;
    DWORD high_water;
    {
        std::lock_guard guard(allocator_lock());
        if (!state.table.exists())
            return;
        state.table.for_each_live([&](const MonitorEntry& entry, DWORD sequence) {
            if (entry.bKind == kind_platform)
                return;
            Sums& kind = entry.bKind == kind_global ? global : local;
            kind.bytes += entry.wSize;
            ++kind.count;
            if (sequence >= state.last_sequence) {
                fresh.bytes += entry.wSize;
                ++fresh.count;
            }
        });
        static constexpr char banner[] = "------------> Report Undeleted <------------\r\n";
        write_dump(banner, sizeof banner - 1);
        local_delta = local.bytes - state.last_local_bytes;
        global_delta = global.bytes - state.last_global_bytes;
        high_water = state.high_water;
        // The state of this report, all of it taken at one moment: what showing it allocates is new
        // at the next report.
        state.last_sequence = state.sequence;
        state.last_local_bytes = local.bytes;
        state.last_global_bytes = global.bytes;
    }
    if (local.count + global.count != 0 && (local_delta != 0 || global_delta != 0))
        show_formatted("MaxAlloc=%ld\nCurrent Local = %ld(%ld):%ld\nCurrent Global = %ld(%ld):%ld\n"
                       "Current Total = %ld(%ld):%ld\nnew=%ld(%ld)",
                       static_cast<LONG>(high_water), local.bytes, local.count, local_delta, global.bytes,
                       global.count, global_delta, local.bytes + global.bytes, local.count + global.count,
                       local_delta + global_delta, fresh.bytes, fresh.count);
}

void WALKHEAP() {
    if (!walk_heap.load(std::memory_order_relaxed))
        return;
    WORD segment = GetTaskStackSegment();
    std::lock_guard guard(allocator_lock());
    if (state.dump == HFILE_ERROR)
        return;
    LOCALARENA arena{};
    for (BOOL more = LocalFirstArena(&arena, segment); more; more = LocalNextArena(&arena)) {
        char line[line_size];
        std::size_t length = KxFrmtStrN(line, sizeof line, "%p->%p, %u, %u\r\n",
                                        MAKELP(segment, arena.wArena), MAKELP(segment, arena.wNext),
                                        unsigned(arena.wNext - arena.wArena), unsigned(arena.wType));
        write_dump(line, length);
    }
}
