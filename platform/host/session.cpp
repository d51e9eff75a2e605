#include "kernel/catalog.h"
#include "kernel/session_state.h"
#include "user/message_box_desk.h"
#include "user/task_messages.h"

#include <kxhost.h>

namespace kxhost {

namespace kp = kx::platform;

struct Session::State {
    explicit State(SessionOptions options) : session(std::move(options)) { kp::attach_user(session); }
    kp::Session session;
};

namespace {
Session* current_host_session = nullptr;
}

Session::Session(SessionOptions options) : state_(std::make_unique<State>(std::move(options))) {
    current_host_session = this;
}

Session::~Session() {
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

kp::Task* task_of_instance(kp::Session& s, HINSTANCE instance) {
    kp::Task* found = nullptr;
    s.tasks.for_each([&](HTASK, kp::Task& task) {
        if (task.started_instance == instance)
            found = &task;
    });
    return found;
}

} // namespace

std::optional<int> Session::exit_code(HINSTANCE instance) const {
    kp::Task* task = task_of_instance(state_->session, instance);
    if (!task || !task->ended)
        return std::nullopt;
    return task->exit_code;
}

void Session::run_until_idle() {
    kp::Session& s = state_->session;
    kp::Task& host = *s.host;
    host.is_idle_waiter = true;
    s.scheduler.block(host, [&] { return !s.scheduler.any_ready_except(host); });
    host.is_idle_waiter = false;
}

int Session::run_until_exit(HINSTANCE instance) {
    kp::Session& s = state_->session;
    kp::Task* task = task_of_instance(s, instance);
    if (!task)
        return -1;
    try {
        s.scheduler.block(*s.host, [&] { return task->ended; });
    } catch (const SessionStalled&) {
        return -1;
    }
    return task->exit_code;
}

void Session::advance_clock(DWORD milliseconds) {
    state_->session.clock.advance(milliseconds);
    run_until_idle();
}
void Session::set_local_time(const SYSTEMTIME& time) {
    state_->session.clock.set_local_time(time);
}

void Session::queue_message_box_answers(std::initializer_list<int> answers) {
    auto& queued = kp::message_box_desk().queued_answers;
    queued.insert(queued.end(), answers.begin(), answers.end());
}

void Session::set_message_box_handler(std::function<int(const MessageBoxRecord&)> handler) {
    kp::message_box_desk().handler = std::move(handler);
}

const std::vector<MessageBoxRecord>& Session::message_boxes() const {
    return kp::message_box_desk().records;
}
void Session::clear_message_boxes() {
    kp::message_box_desk().records.clear();
}

void Session::set_windows_version(WORD version) {
    state_->session.windows_version = version;
}
const std::filesystem::path& Session::windows_directory() const {
    return state_->session.windows_dir;
}
const SessionOptions& Session::options() const {
    return state_->session.options;
}

} // namespace kxhost
