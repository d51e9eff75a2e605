// The host API: what a test or a launcher uses to run a session of the platform, from outside
// the programs that run in it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace kxhost {

// ----- Module images: programs and libraries that a session can load -------------------------

enum class ModuleKind { program, library };

struct Export {
    WORD ordinal;     // 0: exported by name only
    const char* name; // null: exported by ordinal only
    FARPROC proc;
};

struct ModuleImage {
    std::string name; // module name, upper case ("KXCORE", "HELLO")
    ModuleKind kind = ModuleKind::program;
    WINMAINPROC win_main = nullptr;   // programs
    LIBMAINPROC lib_main = nullptr;   // libraries: runs when the library is loaded into a session
    WEPPROC wep = nullptr;            // libraries: runs when the library is unloaded
    std::vector<std::string> imports; // libraries loaded before the entry runs
    std::vector<Export> exports;
    std::span<const std::uint8_t> resources; // compiled resources (.RES image); empty for none
};

// Adds an image to the process-wide catalog of linked-in modules, or completes the one of that
// name (resources and exports arrive from separate translation units).
void register_image(ModuleImage image);
void register_resources(std::string_view module, std::span<const std::uint8_t> resources);

// Static registration, for generated code and library sources.
struct ImageRegistration {
    explicit ImageRegistration(ModuleImage image) { register_image(std::move(image)); }
};
struct ResourceRegistration {
    ResourceRegistration(const char* module, const std::uint8_t* data, std::size_t size) {
        register_resources(module, {data, size});
    }
};

// ----- Sessions --------------------------------------------------------------------------------

enum class ClockMode { real, virtual_time };

// The display adapter of a session's screen.
enum class DisplayMode {
    true_colour, // 32 bits per pixel
    vga,         // 16 colours
    ega,         // 16 colours, 350 lines
    monochrome,  // 2 colours
};

struct SessionOptions {
    std::filesystem::path windows_directory;         // empty: a fresh temporary folder, removed at shutdown
    std::vector<std::filesystem::path> library_path; // folders searched for modules not linked in
    std::filesystem::path drive_root;                // the folder that drive C: shows; empty: "/"
    ClockMode clock = ClockMode::real;
    SYSTEMTIME start_time{1993, 4, 1, 1, 9, 0, 0, 0}; // local time at boot under the virtual clock
    int screen_width = 640;
    int screen_height = 480;
    DisplayMode display = DisplayMode::true_colour;
    // What shows the screen: "headless" (in memory) or "x11" (a window on the X display that DISPLAY
    // names); empty: the back end KX_DISPLAY_BACKEND names, else headless.
    std::string display_backend;
    int display_scale = 1;           // on a desktop: each pixel of the screen shown as N x N
    WORD windows_version = 0x0A03;   // 3.10
    bool echo_message_boxes = false; // print every message box on standard error
    // On a desktop: the session's clipboard and the desktop's share their text (CF_TEXT); else
    // they stay apart.
    bool share_clipboard_text = false;
    int max_timers = 32; // timers the applications of the session may have at once
};

struct MessageBoxRecord {
    HTASK task;
    HWND owner;
    std::string caption;
    std::string text;
    UINT style;
    int answer;
};

// How Session::run ended.
enum class RunEnd {
    exited,        // the program's task ended
    session_ended, // the user ended the session, and no window refused
    stalled,       // every task waits and nothing can wake them (a screen in memory)
    time_up,       // run_for: the time given has passed
};

struct RunResult {
    RunEnd end;
    int exit_code; // the program's, when it exited; else -1
};

struct TaskRecord {
    HTASK task;
    HINSTANCE instance;
    std::string module;
    bool running;
    int exit_code;
};

// The display back ends of this build ("headless" first), as SessionOptions::display_backend names them.
std::vector<std::string> display_backends();

// Thrown to the host task when every task of the session waits and nothing can wake them: no input
// can come from outside (the screen is in memory) and no task waits for a time that the clock
// reaches by itself (the virtual clock moves only when the host advances it).
struct SessionStalled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One running Windows: screen, queues, clock, modules, profile files. One at a time per process.
// The thread that boots a session becomes its host task: it may call the Windows API directly.
class Session {
public:
    // Throws std::runtime_error, with a one-line reason, when the display back end is unknown or
    // cannot start (no X display to connect to).
    explicit Session(SessionOptions options = {});
    ~Session(); // ends every task still running, unloads every library
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static Session* current();

    // Programs and libraries
    void register_program(ModuleImage image);                                 // known to this session only
    HINSTANCE start(std::string_view cmd_line, int show_cmd = SW_SHOWNORMAL); // WinExec; 0 on failure
    HINSTANCE load_library(std::string_view name);                            // LoadLibrary
    void free_library(HINSTANCE library);
    HINSTANCE host_instance() const; // the host task's own instance, for classes and windows
    HTASK host_task() const;
    std::vector<TaskRecord> tasks() const;
    std::optional<int> exit_code(HINSTANCE instance) const; // once its task has ended

    // Running
    void run_until_idle(); // until every task waits with nothing to do
    // Runs until that program's task ends, waiting as long as input can come or a task waits for
    // a time; or until the user asks to end the session (closes the window that shows the screen)
    // and no window refuses (see end_session); or until every task waits and nothing can wake
    // them. Throws std::invalid_argument for an instance of no program that was started.
    RunResult run(HINSTANCE instance);
    // The same, and it ends when the session clock has moved on by `milliseconds` (RunEnd::time_up).
    // The virtual clock is moved on that far at once (see advance_clock).
    RunResult run_for(HINSTANCE instance, DWORD milliseconds);
    // As run: the program's exit code, else -1.
    int run_until_exit(HINSTANCE instance);
    // Ends the session as Windows' own shutdown does: WM_QUERYENDSESSION to the top-level windows
    // in turn until one answers 0, then WM_ENDSESSION to each window asked, telling whether the
    // session ends. True when it ends; the host then shuts the session down (destroys this object).
    bool end_session();
    // Moves the virtual clock on, then runs until every task waits: a task waiting until a time
    // that has now come runs.
    void advance_clock(DWORD milliseconds);
    void set_local_time(const SYSTEMTIME& time);

    // Message boxes: answered by the next queued answer, else by the handler, else by the
    // default button of their style.
    void queue_message_box_answers(std::initializer_list<int> answers);
    void set_message_box_handler(std::function<int(const MessageBoxRecord&)> handler);
    const std::vector<MessageBoxRecord>& message_boxes() const;
    void clear_message_boxes();

    // Settings of the running Windows
    // Whether input can come from outside: the screen is shown on a desktop, where a user can
    // answer message boxes and close the session.
    bool interactive() const;
    void set_windows_version(WORD version);
    void set_timer_limit(int max_timers); // as max_timers; timers above it keep running
    const std::filesystem::path& windows_directory() const;
    const SessionOptions& options() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kxhost

#pragma GCC visibility pop
