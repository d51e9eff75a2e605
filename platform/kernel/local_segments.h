// Data segments: 64 KB global blocks whose bytes from offset 16 on are a local heap, one for each
// module instance and library, and one for the process (threads outside every task).
#pragma once

#include <win/types.h>

namespace kx::platform {

HGLOBAL make_data_segment(); // null when memory is exhausted
void free_data_segment(HGLOBAL segment);

// The data and stack segments that the local-heap calls work on.
WORD process_data_segment();
WORD current_data_segment(); // the task's current one, or the process's
WORD task_stack_segment();   // the task's own one, or the process's

} // namespace kx::platform
