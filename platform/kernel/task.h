// A task: one running instance of a program (or the host), with its own message queue and data
// segment.
#pragma once

#include <win/types.h>

#include <condition_variable>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kx::platform {

class Instance;

class Task {
public:
    HTASK handle;
    Instance* instance = nullptr; // null once the task has ended
    HINSTANCE started_instance;   // the instance it ran, kept after the end
    std::string module_name;

    WORD data_segment = 0;  // current data segment (_KxSetDS and friends)
    WORD stack_segment = 0; // the instance's own data segment

    bool started = false;
    bool ended = false;
    bool killed = false;
    int exit_code = 0;
    std::vector<HINSTANCE> imports; // libraries loaded for this task, freed when it ends

    // Scheduler bookkeeping
    std::function<bool()> ready;   // while parked: whether it may run again
    std::optional<DWORD> deadline; // while parked: when it runs again all the same (session clock)
    bool is_idle_waiter = false;   // the host, waiting for the others to fall idle
    std::condition_variable wake;
};

// The task of the calling thread, or null outside of any task. Internal to the library, so that the
// calls inside it bind directly.
[[gnu::visibility("hidden")]] Task* current_task();
Task* find_task(HTASK handle);

} // namespace kx::platform
