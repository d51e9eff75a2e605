// Where the memory manager's messages go: an error box in a task, standard error elsewhere (static
// initialisers and threads outside tasks have no desktop to show a box on).
#pragma once

#include <windows.h>

namespace kxmem {

void show_message(const char* text);
void show_formatted(const char* format, ...);

// Whether the calling thread is a task of a running session; `stack_segment` is its
// GetTaskStackSegment.
bool is_task(WORD stack_segment);
bool in_task();

} // namespace kxmem
