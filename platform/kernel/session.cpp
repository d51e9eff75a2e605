/*
 * Sets up and takes down the one session a process may have and gives access to it through
 * `the_session`. The constructor prepares the directories, then creates the host task, which takes
 * the scheduler's baton on the booting thread and receives an instance. `shut_down` asks the other
 * tasks to end, kills those that remain, and releases the host last. It has to run before the
 * destructor when tasks were spawned, because destroying a thread that was not joined terminates
 * the process.
 */
#include "kernel/session_state.h"

#include "kernel/catalog.h"
#include "kernel/profile_store.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace kx::platform {
namespace {

Session* the_session = nullptr;

std::filesystem::path make_temporary_folder() {
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("kxsession-" + std::to_string(random()));
        // False means that the name exists already, so another number is tried; other failures
        // throw, which keeps the loop from spinning on them.
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
}

} // namespace

Session* current_session() {
    return the_session;
}

Session& session() {
    if (!the_session) {
        std::fputs("kxplatform: a Windows call was made outside of a session\n", stderr);
        std::abort();
    }
    return *the_session;
}

Task& require_task() {
    Task* task = current_task();
    if (!task) {
        std::fputs("kxplatform: a Windows call was made from a thread that is no task of the session\n",
                   stderr);
        std::abort();
    }
    return *task;
}

const std::filesystem::path& windows_directory() {
    return session().windows_dir;
}
const std::filesystem::path& temp_directory() {
    return session().temp_dir;
}
const kxhost::SessionOptions& session_options() {
    return session().options;
}
SessionLocals& session_locals() {
    return session().locals;
}

std::uint64_t SessionLocals::next_generation() {
    // Shared by the sessions of the process and counted from 1, so a cache in `session_local` that
    // starts at 0, or was filled in an earlier session, does not match.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Session::Session(kxhost::SessionOptions opts)
    : options(std::move(opts)), windows_version(options.windows_version),
      clock(options.clock, options.start_time), scheduler(clock), modules(options.library_path) {
    if (the_session) {
        std::fputs("kxplatform: only one session may run in a process at a time\n", stderr);
        std::abort();
    }
    the_session = this;
    profile_changed(); // another Windows directory, another WIN.INI
    if (options.windows_directory.empty()) {
        windows_dir = make_temporary_folder();
        // Only a folder made here is removed by the destructor; a directory named in the options
        // stays.
        owns_windows_dir = true;
    } else {
        windows_dir = options.windows_directory;
        std::filesystem::create_directories(windows_dir);
    }
    temp_dir = windows_dir / "TEMP";
    std::filesystem::create_directories(temp_dir);

    host = &new_task("HOST");
    scheduler.adopt(*host);
    // A test executable may give the host task resources of its own, as module "HOST".
    const kxhost::ModuleImage* linked = find_catalog_image("HOST");
    // A copy, so that setting the kind below leaves the catalog's image as it is.
    host_image = linked ? *linked : kxhost::ModuleImage{.name = "HOST"};
    host_image.kind = kxhost::ModuleKind::program;
    Module& host_module = modules.make_module(host_image);
    host_instance = &modules.adopt_instance(host_module, *host);
}

Session::~Session() {
    the_session = nullptr;
    std::error_code ignored;
    if (owns_windows_dir)
        std::filesystem::remove_all(windows_dir, ignored);
}

Task& Session::new_task(std::string module_name) {
    auto task = std::make_unique<Task>();
    // The table takes ownership in `add`, so the pointer is kept first. The task joins the
    // rotation only through `adopt` or `spawn`.
    Task* raw = task.get();
    raw->module_name = std::move(module_name);
    raw->handle = tasks.add(std::move(task));
    return *raw;
}

void Session::end_task(Task& task, int exit_code) {
    release_task(task, exit_code);
    end_task_instance(task);
}

void Session::release_task(Task& task, int exit_code) {
    task.exit_code = exit_code;
    if (task_hooks.ending)
        task_hooks.ending(task);
    // Last loaded, first freed, after the `ending` hook has run with the libraries still loaded.
    for (auto it = task.imports.rbegin(); it != task.imports.rend(); ++it)
        modules.free_library(*it);
    task.imports.clear();
}

void Session::end_task_instance(Task& task) {
    if (task.instance)
        modules.end_instance(*task.instance);
    task.instance = nullptr;
}

void Session::shut_down() {
    Task& self = *host;
    auto others_running = [&] {
        bool any = false;
        tasks.for_each([&](HTASK, Task& t) { any = any || (&t != &self && !t.ended); });
        return any;
    };
    tasks.for_each([&](HTASK, Task& t) {
        if (&t != &self && !t.ended && task_hooks.asked_to_quit)
            task_hooks.asked_to_quit(t);
    });
    self.is_idle_waiter = true;
    // Tasks that were asked to quit get turns until they have all ended or none of them can run
    // now. Those still parked at that point are killed below, and the second wait lets them unwind
    // and end.
    scheduler.block(self, [&] { return !others_running() || !scheduler.any_ready_except(self); });
    tasks.for_each([&](HTASK, Task& t) {
        if (&t != &self && !t.ended)
            scheduler.kill(t);
    });
    scheduler.block(self, [&] { return !others_running(); });
    self.is_idle_waiter = false;

    // The host's instance goes last: memory the session's own state took while the host ran lives in it.
    release_task(self, 0);
    modules.free_all_libraries();
    locals.clear();
    end_task_instance(self);
    // Comes last because it also clears this thread's current task, after which `require_task`
    // would abort. The wait above has seen every other task marked as ended, so the joins only
    // cover threads on their way out.
    scheduler.join_all();
}

} // namespace kx::platform
