// Everything one session holds. Private to the platform.
#pragma once

#include "kernel/clock.h"
#include "kernel/handle_table.h"
#include "kernel/module.h"
#include "kernel/scheduler.h"
#include "kernel/session.h"
#include "kernel/task.h"
#include "user/window.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace kx::platform {

struct MessageBoxDesk {
    bool on_screen = false; // boxes are modal windows (kxhost::show_message_boxes)
    std::deque<int> queued_answers;
    std::function<int(const kxhost::MessageBoxRecord&)> handler;
    std::vector<kxhost::MessageBoxRecord> records;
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
    WindowManager windows;
    MessageBoxDesk message_boxes;
    SessionLocals locals;

    kxhost::ModuleImage host_image;
    Task* host = nullptr;
    Instance* host_instance = nullptr;

    Task& new_task(std::string module_name);
    // Ends the running task: its windows, pending sends and libraries go, then its instance.
    void end_task(Task& task, int exit_code);
    void release_task(Task& task, int exit_code);
    void end_task_instance(Task& task);
    void shut_down();
};

// The calling task; a call from outside every task is a programming error. Internal to the library,
// so that the calls inside it bind directly.
[[gnu::visibility("hidden")]] Task& require_task();

} // namespace kx::platform
