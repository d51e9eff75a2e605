// Everything one session holds. Private to the platform.
#pragma once

#include "kernel/clock.h"
#include "kernel/handle_table.h"
#include "kernel/module.h"
#include "kernel/scheduler.h"
#include "kernel/session.h"
#include "kernel/task.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace kx::platform {

// What the modules above the kernel do at the ends of a task; they install these at boot.
struct TaskHooks {
    std::function<void(Task&)> ending;        // the task ends: before its libraries are freed
    std::function<void(Task&)> asked_to_quit; // the session ends: the task is asked to end by itself
};

class Session {
public:
    explicit Session(kxhost::SessionOptions options);
    ~Session();

    kxhost::SessionOptions options;
    std::filesystem::path windows_dir;
    std::filesystem::path temp_dir;
    bool owns_windows_dir = false;
    WORD windows_version;

    Clock clock;
    Scheduler scheduler;
    HandleTable<HTASK, Task> tasks{0x0100};
    ModuleRegistry modules;
    TaskHooks task_hooks;
    SessionLocals locals;

    kxhost::ModuleImage host_image;
    Task* host = nullptr;
    Instance* host_instance = nullptr;

    Task& new_task(std::string module_name);
    // Ends the running task: what the modules above keep of it, then its libraries, then its instance.
    void end_task(Task& task, int exit_code);
    void release_task(Task& task, int exit_code);
    void end_task_instance(Task& task);
    void shut_down();
};

// The calling task; a call from outside every task is a programming error. Internal to the library,
// so that the calls inside it bind directly.
[[gnu::visibility("hidden")]] Task& require_task();

} // namespace kx::platform
