// The launcher of kxrun and of the program executables.
#include "launch_options.h"

#include <kxhost.h>
#include <kxhost_display.h>
#include <kxhost_input.h>
#include <kxlaunch.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::launcher {
namespace {

constexpr int failure_exit = 2; // a bad command line, no display, no such program

// ${XDG_DATA_HOME:-~/.local/share}/kx/windows
std::filesystem::path default_windows_dir() {
    // A variable that is set but empty counts as not set, here and for HOME below.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "kx" / "windows";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kx" / "windows";
    // Reached only when neither variable helps; since session_options calls this function only
    // without --windows-dir, that option avoids the error.
    throw UsageError("no Windows directory: HOME is not set (--windows-dir names one)");
}

bool built(const std::string& backend) {
    const auto names = kxhost::display_backends();
    return std::find(names.begin(), names.end(), backend) != names.end();
}

// --display, else KX_DISPLAY_BACKEND, else a window on the desktop that DISPLAY names unless a
// screenshot is asked for, else the screen in memory.
std::string chosen_backend(const LaunchOptions& options) {
    // Follows the name through the choices, so that the error below can say whether the option or
    // the variable gave the bad name.
    std::string source = "--display";
    std::string name = options.display;
    if (name.empty()) {
        if (const char* variable = std::getenv("KX_DISPLAY_BACKEND"); variable && *variable) {
            name = variable;
            source = "KX_DISPLAY_BACKEND";
        }
    }
    // Still empty means that neither the option nor the variable named a back end. The window
    // needs all three: a DISPLAY that is not empty, no screenshot and x11 in this build; otherwise
    // the screen is in memory.
    if (name.empty()) {
        const char* desktop = std::getenv("DISPLAY");
        return desktop && *desktop && !options.screenshot && built("x11") ? "x11" : "headless";
    }
    // Only a name that was asked for comes here. It is refused rather than replaced by a default,
    // and the error lists the back ends there are.
    if (!built(name)) {
        std::string known;
        for (const auto& backend : kxhost::display_backends())
            known += (known.empty() ? "" : ", ") + backend;
        throw UsageError(source + ": no display back end \"" + name + "\" in this build (it has " + known +
                         ")");
    }
    return name;
}

kxhost::SessionOptions session_options(const LaunchOptions& options) {
    kxhost::SessionOptions session;
    session.windows_directory = options.windows_dir ? *options.windows_dir : default_windows_dir();
    session.library_path = options.library_path;
    session.clock = options.virtual_clock ? kxhost::ClockMode::virtual_time : kxhost::ClockMode::real;
    session.screen_width = options.width;
    session.screen_height = options.height;
    session.display = options.mode;
    // Must be set before echo_message_boxes below, which reads the chosen back end. Throws
    // UsageError for a name that is not built in.
    session.display_backend = chosen_backend(options);
    session.display_scale = options.scale;
    session.share_clipboard_text = options.share_clipboard;
    // In memory, nobody sees a box: its text goes to standard error.
    session.echo_message_boxes = options.echo_message_boxes || session.display_backend == "headless";
    return session;
}

std::string start_failure(const std::string& program, UINT code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return "no program named " + program +
               ", or a library it needs is missing (--library-path adds folders)";
    case ERROR_BAD_FORMAT:
        return program + " is a library, not a program";
    default:
        return program + " could not be started (error " + std::to_string(code) + ")";
    }
}

// Not derived from std::exception, so launch needs a handler of its own for it; run throws it once
// the command line itself has been accepted.
struct Failure {
    std::string text;
};

// Boots the session, starts the program in it and returns the exit code for the process. The
// session is a local object, so it ends on every way out, including the throws.
int run(const LaunchOptions& options, const std::string& self) {
    kxhost::Session session(session_options(options));
    if (session.interactive())
        kxhost::show_message_boxes(true); // a user answers them
    // The space goes in only when there are arguments: NOTEPAD with A.TXT gives "NOTEPAD A.TXT",
    // and without arguments just "NOTEPAD".
    const std::string cmd_line = options.program + (options.arguments.empty() ? "" : " " + options.arguments);
    const UINT started = WinExec(cmd_line.c_str(), SW_SHOWNORMAL);
    // WinExec reports errors as values below 32; from 32 up the value is the instance handle,
    // which the runs below need.
    if (started < 32)
        throw Failure{start_failure(options.program, started)};
    const HINSTANCE instance(static_cast<WORD>(started));

    if (options.screenshot) {
        // Without --after the wait is 0 milliseconds.
        const kxhost::RunResult result = session.run_for(instance, options.after.value_or(0));
        kxhost::settle();
        if (!kxhost::write_screen_png(*options.screenshot))
            throw Failure{"cannot write the screenshot " + options.screenshot->string()};
        // A program still running when the picture is taken is a success and gives 0; one that
        // ended earlier passes on its own exit code.
        return result.end == kxhost::RunEnd::exited ? result.exit_code : 0;
    }
    const kxhost::RunResult result = session.run(instance);
    // Only a stalled run leaves the switch and reaches the throw below; the other ends return from
    // here.
    switch (result.end) {
    case kxhost::RunEnd::exited:
        return result.exit_code;
    case kxhost::RunEnd::session_ended:
    case kxhost::RunEnd::time_up:
        return 0;
    case kxhost::RunEnd::stalled:
        break;
    }
    throw Failure{options.program +
                  " waits for input, but there is no display to give it: on a desktop (DISPLAY "
                  "set) it opens a window, and " +
                  self + " --display headless --screenshot FILE.png --after MS" + " takes a picture of it"};
}

} // namespace
} // namespace kx::launcher

namespace kxhost {

// With a null `program` the first argument that is no option names what to run; otherwise the
// executable stands for that one program and the arguments are all its own. The result is meant as
// the exit code of the process.
int launch(int argc, char** argv, const char* program) {
    using namespace kx::launcher;
    // argc may be 0, and then there is no argv[0] to take a name from.
    const std::string self = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "kxrun";
    try {
        // Skips argv[0]; with argc 0 the minimum keeps both ends at argv, which gives an empty
        // list.
        const LaunchOptions options =
            parse_launch_options(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), program);
        // Tested before the version, so --help wins when both are given.
        if (options.help) {
            std::printf("Usage: %s [options] %s[ARGS...]\nRuns %s in a session of the Kx platform.\n\n%s",
                        self.c_str(), program ? "" : "PROGRAM ", program ? program : "a Windows program",
                        usage_text());
            return 0;
        }
        if (options.version) {
            std::printf("%s (Kx) %s\n", self.c_str(), KX_VERSION);
            return 0;
        }
        return run(options, self);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: %s\n", self.c_str(), e.what());
    } catch (const Failure& e) {
        std::fprintf(stderr, "%s: %s\n", self.c_str(), e.text.c_str());
    } catch (const std::runtime_error& e) { // the session cannot boot: no display, no Windows directory
        std::fprintf(stderr, "%s: %s\n", self.c_str(), e.what());
    }
    // Each handler above prints one line and falls through to here.
    return failure_exit;
}

} // namespace kxhost
