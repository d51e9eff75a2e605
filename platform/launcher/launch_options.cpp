/*
 * Turns the launcher's arguments into a LaunchOptions, throwing UsageError with a one-line reason
 * when it cannot. The parser moves a single index through the arguments: first the options, then
 * the program unless the caller names it, then the rest, joined into one command line. Small
 * helpers convert and check the values of single options, while options without a value come from
 * a table of switches. The usage text is written by hand apart from the parser, so a new option
 * has to be added to both.
 */
#include "launch_options.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace kx::launcher {

namespace {

// Reads a whole decimal number that is no smaller than `least`; `option` serves only the error
// text.
int number(const std::string& option, const std::string& text, int least) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is checked too: "12px"
    // stops after 12 and is refused. It also skips no blanks, takes no plus sign and reports a
    // number too large for int as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        throw UsageError(option + " needs a number of at least " + std::to_string(least) + ", not \"" + text +
                         "\"");
    return value;
}

void screen_size(const std::string& text, LaunchOptions& options) {
    // Splits at the first small x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
    // for the height, which number refuses. A capital X is no separator.
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw UsageError("--screen needs a size as WIDTHxHEIGHT, not \"" + text + "\"");
    options.width = number("--screen", text.substr(0, x), 1);
    options.height = number("--screen", text.substr(x + 1), 1);
    if (options.width > 4096 || options.height > 4096)
        throw UsageError("--screen: at most 4096x4096");
}

kxhost::DisplayMode display_mode(const std::string& text) {
    static const std::map<std::string, kxhost::DisplayMode> modes{
        {"true-colour", kxhost::DisplayMode::true_colour},
        {"vga", kxhost::DisplayMode::vga},
        {"ega", kxhost::DisplayMode::ega},
        {"mono", kxhost::DisplayMode::monochrome},
    };
    // The match is exact, including case.
    auto found = modes.find(text);
    if (found == modes.end())
        throw UsageError("--mode is one of true-colour, vga, ega, mono, not \"" + text + "\"");
    return found->second;
}

std::vector<std::filesystem::path> folders(const std::string& text) {
    std::vector<std::filesystem::path> result;
    // The bound is `<=` because start moves one past each colon, and one past the text after the
    // last folder. In "/a::/b" start goes 0, 3, 4, 7: the empty piece at 3 is skipped, which
    // leaves /a and /b. An empty text gives an empty list.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(':', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            result.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// The options that take no value, and what each turns on.
struct Switch {
    std::string_view name;
    // A pointer to member, so that one assignment in the parser can set whichever field the table
    // entry names.
    bool LaunchOptions::*set;
};
constexpr Switch switches[] = {
    {"--virtual-clock", &LaunchOptions::virtual_clock},
    {"--echo-message-boxes", &LaunchOptions::echo_message_boxes},
    {"--share-clipboard", &LaunchOptions::share_clipboard},
    {"--help", &LaunchOptions::help},
    {"--version", &LaunchOptions::version},
};

} // namespace

LaunchOptions parse_launch_options(const std::vector<std::string>& args, const char* program) {
    LaunchOptions options;
    std::size_t i = 0;
    // An argument with a single dash, such as -x, is no option and ends the loop.
    while (i < args.size() && args[i].starts_with("--")) {
        std::string option = args[i++];
        // The index is already past the "--", so what follows is taken as it stands, even when it
        // begins with dashes.
        if (option == "--")
            break;
        std::optional<std::string> value;
        // Accepts --screen=800x600 as well as two separate arguments. Only the first equals sign
        // splits, so the value may hold others.
        if (auto equals = option.find('='); equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        // Prefers the value after the equals sign, even an empty one, and otherwise uses up the
        // next argument, whatever it looks like. Call it at most once per option, since it moves
        // the index.
        auto take_value = [&] {
            if (value)
                return *value;
            if (i == args.size())
                throw UsageError(option + " needs a value");
            return args[i++];
        };
        if (auto found = std::find_if(std::begin(switches), std::end(switches),
                                      [&](const Switch& s) { return s.name == option; });
            found != std::end(switches)) {
            if (value)
                throw UsageError(option + " takes no value");
            options.*(found->set) = true;
        } else if (option == "--windows-dir") {
            options.windows_dir = take_value();
        } else if (option == "--library-path") {
            // Assigns rather than appends, so of several --library-path options the last one
            // counts.
            options.library_path = folders(take_value());
        } else if (option == "--display") {
            options.display = take_value();
        } else if (option == "--scale") {
            options.scale = number(option, take_value(), 1);
        } else if (option == "--screen") {
            screen_size(take_value(), options);
        } else if (option == "--mode") {
            options.mode = display_mode(take_value());
        } else if (option == "--screenshot") {
            options.screenshot = take_value();
        } else if (option == "--after") {
            // The least value of 0 keeps negative numbers away from the conversion to the unsigned
            // DWORD.
            options.after = DWORD(number(option, take_value(), 0));
        } else {
            throw UsageError("unknown option " + option + " (--help lists them)");
        }
    }
    // Returns before the checks below, so that --help works with no program named. A bad option
    // among those read above has still thrown by now.
    if (options.help || options.version)
        return options;
    if (options.after && !options.screenshot)
        throw UsageError("--after is the wait before a --screenshot, and no screenshot is asked for");
    if (program) {
        options.program = program;
    } else {
        if (i == args.size())
            throw UsageError("no program to run (--help tells how)");
        options.program = args[i++];
    }
    // Arguments are joined with single spaces and no quotes, so the limits between them are lost:
    // "A B" and "C" become "A B C".
    for (; i < args.size(); ++i)
        options.arguments += (options.arguments.empty() ? "" : " ") + args[i];
    return options;
}

const char* usage_text() {
    return R"(  --windows-dir DIR        the Windows directory, kept between runs (WIN.INI, private profiles);
                           default ${XDG_DATA_HOME:-~/.local/share}/kx/windows
  --library-path DIR[:DIR] folders searched first for program and library modules
  --display x11|headless   where the screen is shown; default: a window when DISPLAY is set and
                           no screenshot is asked for, else in memory
  --scale N                on a desktop: each pixel of the screen as N x N
  --screen WxH             the screen's size (default 640x480)
  --mode MODE              the display adapter: true-colour (default), vga, ega, mono
  --screenshot FILE.png    after --after MS of the session clock, write the screen and end the session
  --after MS               milliseconds before the screenshot (default 0)
  --virtual-clock          a clock that moves only for the screenshot's wait
  --echo-message-boxes     print every message box on standard error (always so in memory)
  --share-clipboard        on a desktop: the session's clipboard text and the desktop's are one
  --help, --version
)";
}

} // namespace kx::launcher
