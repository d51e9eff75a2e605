// kxrun and the program executables, run as a user runs them: their exit codes, what they say, the
// pictures they take, and the window they open on a desktop.
#include "child_process.h"

#include <kxhost.h>
#include <kxhost_display.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#ifdef KX_TEST_WITH_X11
#include "xvfb.h" // last: Xlib's macros clash with names of the headers above
#endif

namespace {

namespace fs = std::filesystem;

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps test processes that run side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("kxrun-test-" + std::to_string(std::random_device()()));
        fs::create_directories(folder_ / "windows");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The example stays open until it is closed, as on a desktop.
    void keep_the_example_open() const {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before a child can read it.
        std::ofstream(folder_ / "windows" / "HELLO.INI") << "[HELLO]\r\nStay=1\r\n";
    }
    kxtest::Finished kxrun(std::vector<std::string> args,
                           std::map<std::string, std::string> environment = {}) {
        // emplace leaves an XDG_DATA_HOME given by the caller alone; otherwise the data goes into
        // the test's folder and not into the user's.
        environment.emplace("XDG_DATA_HOME", (folder_ / "data").string());
        return kxtest::ChildProcess(KX_KXRUN, args, environment).finish();
    }
    // The option goes in front, since what follows the program name would be the program's own
    // arguments. With no arguments given, only the option and its folder are passed.
    std::vector<std::string> in_windows_dir(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--windows-dir", (folder_ / "windows").string()});
        return args;
    }
    // Drops the newlines at the end, then takes what follows the last one left: "a\nb\n" becomes
    // "a\nb" and then "b". Text without a newline comes back whole, because npos + 1 is 0.
    static std::string last_line(const std::string& text) {
        const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
        return trimmed.substr(trimmed.find_last_of('\n') + 1);
    }

    fs::path folder_;
};

TEST_F(LauncherTest, HeadlessScreenshotOfTheExampleIsWrittenAndTheRunEndsCleanly) {
    // The picture is taken after 500 ms, so the example must still be open then.
    keep_the_example_open();
    const fs::path picture = folder_ / "out.png";
    auto run = kxrun(in_windows_dir(
        {"--display", "headless", "--screenshot", picture.string(), "--after", "500", "HELLO"}));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    auto image = kxhost::read_png(picture);
    ASSERT_TRUE(image) << "no picture written";
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 480);
    // One point lies within the example's window and one outside it; equal colours would mean that
    // the window was not drawn.
    EXPECT_NE(image->at(200, 52), image->at(600, 400)) << "the example's window is on the picture";
    EXPECT_NE(run.err.find("[HELLO] Hello from the framework."), std::string::npos)
        << "in memory, message boxes are told on standard error";
}

TEST_F(LauncherTest, ErrorsAreOneLineAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    // The message for x11 depends on the build. Where the back end exists, the run fails because
    // ChildProcess removes DISPLAY; elsewhere the name itself is refused.
    const auto backends = kxhost::display_backends();
    const bool x11_built = std::find(backends.begin(), backends.end(), "x11") != backends.end();
    const Case cases[] = {
        {{"NOSUCH"}, "kxrun: no program named NOSUCH, or a library it needs is missing"},
        {{"KXCORE"}, "kxrun: KXCORE is a library, not a program"},
        {{"--frob", "HELLO"}, "kxrun: unknown option --frob"},
        {{}, "kxrun: no program to run"},
        {{"--display", "x11", "HELLO"},
         x11_built ? "kxrun: x11: no display (DISPLAY is not set)"
                   : "kxrun: --display: no display back end \"x11\" in this build"},
        {{"--display=vnc", "HELLO"}, "kxrun: --display: no display back end \"vnc\" in this build"},
        {{"--scale", "0", "HELLO"}, "kxrun: --scale needs a number of at least 1, not \"0\""},
        {{"--screen", "640", "HELLO"}, "kxrun: --screen needs a size as WIDTHxHEIGHT, not \"640\""},
        {{"--mode", "cga", "HELLO"}, "kxrun: --mode is one of true-colour, vga, ega, mono, not \"cga\""},
        {{"--screenshot"}, "kxrun: --screenshot needs a value"},
        {{"--after", "500", "HELLO"}, "kxrun: --after is the wait before a --screenshot"},
        {{"--help=now"}, "kxrun: --help takes no value"},
    };
    for (const Case& c : cases) {
        auto run = kxrun(in_windows_dir(c.args));
        // Names the case in a failure report, as all of them share the checks below.
        SCOPED_TRACE(c.said);
        EXPECT_EQ(run.exit_code, 2);
        // rfind with position 0 can only match at the start, so this is a test for a prefix; more
        // text may follow on the line.
        EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
        // Exactly one newline means one line, with no usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(LauncherTest, HelpAndVersionGoToStandardOutput) {
    auto help = kxrun({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out.rfind("Usage: kxrun [options] PROGRAM [ARGS...]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--screenshot FILE.png"), std::string::npos);
    auto version = kxrun({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // Only the major number is fixed, so a new minor version does not break the test.
    EXPECT_EQ(version.out.rfind("kxrun (Kx) 2.", 0), 0u) << version.out;
}

TEST_F(LauncherTest, ProgramExecutableRunsToItsEndAndWithoutADisplaySaysHowToSeeIt) {
    // These runs go through ChildProcess directly and not through kxrun(), so the data folder has
    // to be given here.
    const std::map<std::string, std::string> no_desktop{{"XDG_DATA_HOME", (folder_ / "data").string()}};
    auto ends_by_itself = kxtest::ChildProcess(KX_HELLO, in_windows_dir({}), no_desktop).finish();
    EXPECT_EQ(ends_by_itself.exit_code, 0) << ends_by_itself.err;

    // The first run found no HELLO.INI and ended by itself. From here on the example waits for
    // input, which cannot come without a display.
    keep_the_example_open();
    auto waits = kxtest::ChildProcess(KX_HELLO, in_windows_dir({}), no_desktop).finish();
    EXPECT_EQ(waits.exit_code, 2);
    // Other output may come before the message, so only the last line is compared.
    const std::string said = last_line(waits.err);
    EXPECT_EQ(said.rfind("hello: HELLO waits for input, but there is no display", 0), 0u) << said;
    EXPECT_NE(said.find("hello --display headless --screenshot FILE.png"), std::string::npos) << said;
}

#ifdef KX_TEST_WITH_X11
TEST_F(LauncherTest, OnADesktopTheExampleOpensAWindowAndClosingItEndsTheRun) {
    // Declared before the child, so it is destroyed after it: a failed check kills the program
    // first and then ends its server.
    kxtest::Xvfb server;
    if (!server.running())
        GTEST_SKIP() << "no X server: " << server.why_not();
    keep_the_example_open();
    kxtest::ChildProcess run(KX_KXRUN, in_windows_dir({"HELLO"}),
                             {{"DISPLAY", server.name()}, {"XDG_DATA_HOME", (folder_ / "data").string()}});
    // Tries 200 times at 50 ms each, so the window has about 10 seconds to appear.
    Window window = 0;
    for (int tries = 0; tries < 200 && !window; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = server.session_window();
    }
    ASSERT_NE(window, Window(0)) << "no window on the desktop";
    server.close(window);
    // A program that ignores the closing is killed after 20 seconds, and its exit code of -1 fails
    // the check below.
    auto finished = run.finish(std::chrono::seconds(20));
    EXPECT_EQ(finished.exit_code, 0) << finished.err;
}
#endif

} // namespace
