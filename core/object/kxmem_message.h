// Where the memory manager's messages go: an error box in a task, standard error elsewhere (static
// initialisers and threads outside tasks have no desktop to show a box on).
#pragma once

namespace kxmem {

void show_message(const char* text);
void show_formatted(const char* format, ...);

// Whether the calling thread is a task of a running session.
bool in_task();

} // namespace kxmem
