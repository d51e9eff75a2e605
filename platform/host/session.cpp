/*
 * Assembles a session for a host program and gives it control over the programs inside. Programs
 * are tasks beside a host task, and they get to run when the host blocks its own task in the
 * scheduler: until the others are idle, until a program ends, or until a deadline. A program is
 * started with start(), and the HINSTANCE it returns identifies it in the run and exit_code calls.
 * Message box and timer settings are reached through free functions rather than through State.
 */
#include "display/session_display.h"
#include "kernel/catalog.h"
#include "kernel/session_state.h"
#include "user/display_input.h"
#include "user/end_session.h"
#include "user/message_box_desk.h"
#include "user/task_messages.h"
#include "user/timers.h"

#include <kxhost.h>

#include <algorithm>
#include <stdexcept>

namespace kxhost {

namespace kp = kx::platform;

namespace {

// A scale below 1 is raised to 1.
std::unique_ptr<kp::DisplayBackend> display_for(const SessionOptions& options) {
    return kp::make_display_backend(
        options.display_backend,
        {options.screen_width, options.screen_height, options.display, std::max(options.display_scale, 1)});
}

} // namespace

// The session is put together here, layer on layer: the kernel, the display, USER.
struct Session::State {
    State(SessionOptions options, std::unique_ptr<kp::DisplayBackend> display) : session(std::move(options)) {
        kp::attach_display(session, std::move(display), &kp::take_display_event);
        kp::attach_user(session);
    }
    kp::Session session;
};

namespace {
// Set as the constructor's last step, so a construction that throws leaves it unchanged.
Session* current_host_session = nullptr;
}

// The display comes first: a back end that cannot start leaves no session behind.
Session::Session(SessionOptions options) {
    // This reads the options, so it has to come before they are moved into State.
    auto display = display_for(options);
    state_ = std::make_unique<State>(std::move(options), std::move(display));
    current_host_session = this;
}

Session::~Session() {
    // Shutting down comes first, while current() and the state are still there for code that runs
    // during it.
    state_->session.shut_down();
    current_host_session = nullptr;
}

Session* Session::current() {
    return current_host_session;
}

void Session::register_program(ModuleImage image) {
    state_->session.modules.add_program(std::move(image));
}

HINSTANCE Session::start(std::string_view cmd_line, int show_cmd) {
    HINSTANCE result = state_->session.modules.exec(cmd_line, static_cast<UINT>(show_cmd));
    // Values below 32 are error codes rather than handles. They become an empty handle, so the
    // caller has one failure value to test and does not learn the code.
    return result.value() < 32 ? HINSTANCE() : result;
}

HINSTANCE Session::load_library(std::string_view name) {
    HINSTANCE result = state_->session.modules.load_library(name);
    return result.value() < 32 ? HINSTANCE() : result;
}

void Session::free_library(HINSTANCE library) {
    state_->session.modules.free_library(library);
}

HINSTANCE Session::host_instance() const {
    return state_->session.host_instance->handle;
}
HTASK Session::host_task() const {
    return state_->session.host->handle;
}

// The host's own task is left out. Ended tasks are listed for as long as the task table holds
// them, with the running flag false, and a task without an instance gets an empty handle.
std::vector<TaskRecord> Session::tasks() const {
    std::vector<TaskRecord> result;
    state_->session.tasks.for_each([&](HTASK handle, kp::Task& task) {
        if (&task == state_->session.host)
            return;
        result.push_back({handle, task.instance ? task.instance->handle : HINSTANCE(), task.module_name,
                          !task.ended, task.exit_code});
    });
    return result;
}

namespace {

// Compares started_instance, not the instance that tasks() treats as optional. The walk does not
// stop at a match, so the last one visited wins; null means no match.
kp::Task* task_of_instance(kp::Session& s, HINSTANCE instance) {
    kp::Task* found = nullptr;
    s.tasks.for_each([&](HTASK, kp::Task& task) {
        if (task.started_instance == instance)
            found = &task;
    });
    return found;
}

} // namespace

// An unknown instance and a program that is still running both give no value.
std::optional<int> Session::exit_code(HINSTANCE instance) const {
    kp::Task* task = task_of_instance(state_->session, instance);
    if (!task || !task->ended)
        return std::nullopt;
    return task->exit_code;
}

// Lets the other tasks run until none is ready. A program that is waiting counts as idle, so this
// can return long before programs end.
void Session::run_until_idle() {
    kp::Session& s = state_->session;
    kp::Task& host = *s.host;
    host.is_idle_waiter = true;
    s.scheduler.block(host, [&] { return !s.scheduler.any_ready_except(host); });
    host.is_idle_waiter = false;
}

namespace {

// Throws for an unknown instance; run_until_exit looks the task up beforehand to return -1
// instead.
kp::Task& program_task(kp::Session& s, HINSTANCE instance) {
    kp::Task* task = task_of_instance(s, instance);
    if (!task)
        throw std::invalid_argument("kxhost::Session::run: no program was started as this instance");
    return *task;
}

// The host waits for the program's end or the user's, and for the deadline when there is one.
RunResult run_program(kp::Session& s, kp::Task& task, std::optional<DWORD> deadline) {
    // Loops because the end of the session can be refused, in which case the host goes back to
    // waiting. The deadline is an absolute tick count, so another round does not extend it.
    for (;;) {
        auto ready = [&] { return task.ended || kp::end_session_requested(); };
        try {
            // A false result from the timed wait means the deadline passed. Both this and a
            // stalled scheduler are reported as results with exit code -1, not as exceptions.
            if (!deadline)
                s.scheduler.block(*s.host, ready);
            else if (!s.scheduler.block(*s.host, ready, *deadline))
                return {RunEnd::time_up, -1};
        } catch (const SessionStalled&) {
            return {RunEnd::stalled, -1};
        }
        // Checked before the session's end, so a program that has finished reports its exit code
        // even if the user asked to end the session too.
        if (task.ended)
            return {RunEnd::exited, task.exit_code};
        if (kp::query_end_session())
            return {RunEnd::session_ended, -1};
    }
}

} // namespace

RunResult Session::run(HINSTANCE instance) {
    kp::Session& s = state_->session;
    return run_program(s, program_task(s, instance), std::nullopt);
}

RunResult Session::run_for(HINSTANCE instance, DWORD milliseconds) {
    kp::Session& s = state_->session;
    kp::Task& task = program_task(s, instance);
    // A virtual clock is moved by the whole period in one step, and the tasks then run until idle.
    // The result is exited or time_up; the other ends come only from the waiting path below, which
    // also returns as soon as the program ends.
    if (s.clock.is_virtual()) {
        advance_clock(milliseconds);
        return task.ended ? RunResult{RunEnd::exited, task.exit_code} : RunResult{RunEnd::time_up, -1};
    }
    return run_program(s, task, s.clock.ticks() + milliseconds);
}

// Gives -1 for an unknown instance and for an end other than the program's exit, so use run()
// where these must be told apart.
int Session::run_until_exit(HINSTANCE instance) {
    if (!task_of_instance(state_->session, instance))
        return -1;
    RunResult result = run(instance);
    return result.end == RunEnd::exited ? result.exit_code : -1;
}

bool Session::end_session() {
    return kp::query_end_session();
}

void Session::advance_clock(DWORD milliseconds) {
    // The clock moves first so that tasks the new time makes ready run before the call returns.
    state_->session.clock.advance(milliseconds);
    run_until_idle();
}
void Session::set_local_time(const SYSTEMTIME& time) {
    state_->session.clock.set_local_time(time);
}

// New answers go behind those still queued, so repeated calls keep their order.
void Session::queue_message_box_answers(std::initializer_list<int> answers) {
    auto& queued = kp::message_box_desk().queued_answers;
    queued.insert(queued.end(), answers.begin(), answers.end());
}

void Session::set_message_box_handler(std::function<int(const MessageBoxRecord&)> handler) {
    kp::message_box_desk().handler = std::move(handler);
}

// Refers to the live list, which clear_message_boxes empties; copy records that are needed for
// longer.
const std::vector<MessageBoxRecord>& Session::message_boxes() const {
    return kp::message_box_desk().records;
}
void Session::clear_message_boxes() {
    kp::message_box_desk().records.clear();
}

void Session::set_timer_limit(int max_timers) {
    kp::set_timer_limit(max_timers);
}

bool Session::interactive() const {
    return kp::display_backend().takes_outside_input();
}

void Session::set_windows_version(WORD version) {
    state_->session.windows_version = version;
}
// This and options() return references into State, which end with the Session.
const std::filesystem::path& Session::windows_directory() const {
    return state_->session.windows_dir;
}
const SessionOptions& Session::options() const {
    return state_->session.options;
}

} // namespace kxhost
