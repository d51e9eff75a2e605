// Data segments: 64 KB global blocks whose bytes from offset 16 on are a local heap, one for each
// module instance and library, and one for the process (threads outside every task).
#pragma once

#include <win/types.h>

namespace kx::platform {

HGLOBAL make_data_segment(); // null when memory is exhausted
void free_data_segment(HGLOBAL segment);

// On every local-heap call: internal to the library, so that the calls bind directly.
[[gnu::visibility("hidden")]] WORD process_data_segment();
[[gnu::visibility("hidden")]] WORD current_data_segment(); // the task's current one, or the process's
[[gnu::visibility("hidden")]] WORD task_stack_segment();   // the task's own one, or the process's

} // namespace kx::platform
