// The memory monitor: records every allocation and release while it is on ("MemMon" in section
// "Quorant" of WIN.INI), logs them to the dump file and finds deletes it cannot match.
#pragma once

#include <windows.h>

#include <cstddef>

namespace kxmem {
namespace monitor {

// Before each allocation of the task whose stack segment is `task`, outside the allocator lock:
// reads the settings until they switch the monitor on (making its table), walks the heap when
// asked to.
void before_allocation(WORD task);

// Under the allocator lock.
void record_allocation(void* p, std::size_t size);
bool record_release(void* p); // false: the monitor is on and no entry matches

// Outside the lock, after the release (which the report may allocate in the place of): the
// bogus-delete callback, or the message; then anything else the monitor had to say while the lock
// was held.
void report_bogus_delete(void* p);
void flush_messages();

} // namespace monitor
} // namespace kxmem
