// What the launcher's command line asks for.
#pragma once

#include <kxhost.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kx::launcher {

struct LaunchOptions {
    std::optional<std::filesystem::path> windows_dir;
    std::vector<std::filesystem::path> library_path;
    std::string display; // empty: chosen (see launch.cpp)
    int scale = 1;
    int width = 640;
    int height = 480;
    kxhost::DisplayMode mode = kxhost::DisplayMode::true_colour;
    std::optional<std::filesystem::path> screenshot;
    std::optional<DWORD> after; // milliseconds of the session clock before the screenshot
    bool virtual_clock = false;
    bool echo_message_boxes = false;
    bool share_clipboard = false;
    bool help = false;
    bool version = false;
    std::string program;   // the module's name
    std::string arguments; // its command line
};

// A command line the launcher cannot follow; the text says why, in one line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options first; the first argument that is no option (or the one after "--") is the program, unless
// `program` names it already; what follows is the program's command line.
LaunchOptions parse_launch_options(const std::vector<std::string>& args, const char* program);

const char* usage_text();

} // namespace kx::launcher
