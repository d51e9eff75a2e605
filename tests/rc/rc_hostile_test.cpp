// Hostile scripts run through the kxrc command: each one must end in a "file:line: message" error
// quickly and within a bound of memory, however its macros and includes multiply.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kxtest {
namespace {

namespace fs = std::filesystem;

// The address and thread sanitizers reserve terabytes of address space for their shadow memory.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitizer_shadow = true;
#elif defined(__has_feature)
constexpr bool sanitizer_shadow = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool sanitizer_shadow = false;
#endif

// What the compiler may take at its peak; the sanitizers' shadow memory and red zones multiply it.
constexpr long memory_bound_kb = (sanitizer_shadow ? 4 : 1) * 512 * 1024;
constexpr unsigned time_limit_seconds = 20; // far beyond what any case takes: only a hang reaches it

struct Outcome {
    int status = -1;
    std::string stderr_text;
    long peak_kb = 0;
    double seconds = 0;
};

// Runs kxrc on `script` in a child whose address space is limited (where no sanitizer's shadow
// memory is in the way) and which is killed when it runs too long.
Outcome run_kxrc(const fs::path& dir, const fs::path& script) {
    fs::path errors = dir / "stderr";
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        if (!sanitizer_shadow) {
            rlimit limit{memory_bound_kb * 1024, memory_bound_kb * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::alarm(time_limit_seconds);
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        std::string output = (dir / "out.res").string();
        ::execl(KXRC_PATH, KXRC_PATH, "-o", output.c_str(), script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    outcome.peak_kb = usage.ru_maxrss;
    std::ifstream in(errors);
    std::getline(in, outcome.stderr_text);
    return outcome;
}

std::string repeated(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// `#define NAME0 first`, then each NAME<i> twice the one before.
std::string doubling_macros(const std::string& name, const std::string& first, int levels) {
    std::string text = "#define " + name + "0 " + first + "\n";
    for (int i = 1; i <= levels; ++i)
        text += "#define " + name + std::to_string(i) + " " + name + std::to_string(i - 1) + " " + name +
                std::to_string(i - 1) + "\n";
    return text;
}

// Headers a0.h .. a<n>.h, each including the next twice and none guarded.
std::map<std::string, std::string> include_fan_out(int levels) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < levels; ++i) {
        std::string next = "#include \"a" + std::to_string(i + 1) + ".h\"\n";
        files["a" + std::to_string(i) + ".h"] = next + next;
    }
    files["a" + std::to_string(levels) + ".h"] = "#define LEAF 1\n";
    return files;
}

struct HostileCase {
    const char* what;
    std::string script;
    std::map<std::string, std::string> other_files;
    std::string error; // a regular expression of the whole message, after the folder
};

TEST(HostileScripts, EndInAnErrorAtTheirLineQuicklyAndWithinBoundedMemory) {
    const HostileCase cases[] = {
        {"macros that expand to nothing, doubling sixty times",
         doubling_macros("E", "", 60) + "1 RCDATA BEGIN E60 END\n",
         {},
         "test.rc:62: macro expansion is too large"},
        {"a moderate macro used on many lines: one budget for the whole script",
         doubling_macros("M", "1,", 12) + "1 RCDATA BEGIN\n" + repeated("M12\n", 2000) + "0 END\n",
         {},
         "test.rc:\\d+: macro expansion is too large"},
        {"a script that includes itself",
         "#include \"test.rc\"\n",
         {},
         "test.rc:1: #include nested too deeply"},
        {"headers that each include the next twice", "#include \"a0.h\"\n", include_fan_out(22),
         "a\\d+\\.h:[12]: #include takes in more than 1000 files"},
        {"a comment left open",
         "1 RCDATA BEGIN 1 END\n\n/* the rest\n2 RCDATA BEGIN 2 END\n",
         {},
         "test.rc:3: unterminated comment"},
        {"a comment left open in a directive",
         "#define A 1 /* the rest\n1 RCDATA BEGIN A END\n",
         {},
         "test.rc:1: unterminated comment"},
        {"a comment left open in a header",
         "#include \"open.h\"\n",
         {{"open.h", "#define A 1\n/*\n"}},
         "open.h:2: unterminated comment"},
        {"a number of 64 bits",
         "1 RCDATA BEGIN 18446744073709551615L END\n",
         {},
         "test.rc:1: number '18446744073709551615L' does not fit in 32 bits"},
        {"a number of 33 bits",
         "\n1 RCDATA BEGIN 0x100000000L END\n",
         {},
         "test.rc:2: number '0x100000000L' does not fit in 32 bits"},
        {"an included file that cannot be read",
         "\n#include \"/proc/self/mem\"\n",
         {},
         "test.rc:2: cannot read '/proc/self/mem': Input/output error"},
        {"a data file that cannot be read",
         "1 RCDATA \"/proc/self/mem\"\n",
         {},
         "test.rc:1: cannot read '/proc/self/mem': Input/output error"},
    };
    fs::path dir = fs::temp_directory_path() / ("kxrc_hostile_" + std::to_string(::getpid()));
    for (const HostileCase& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "test.rc", std::ios::binary) << c.script;
        for (const auto& [name, text] : c.other_files)
            std::ofstream(dir / name, std::ios::binary) << text;
        Outcome outcome = run_kxrc(dir, dir / "test.rc");
        EXPECT_EQ(outcome.status, 1) << c.what << ": " << outcome.stderr_text;
        std::string message = outcome.stderr_text;
        std::string folder = dir.string() + "/";
        if (message.starts_with(folder))
            message.erase(0, folder.size());
        EXPECT_TRUE(std::regex_match(message, std::regex(c.error))) << c.what << ": " << outcome.stderr_text;
        EXPECT_LT(outcome.peak_kb, memory_bound_kb) << c.what;
        std::cout << c.what << ": " << outcome.seconds << " s, " << outcome.peak_kb / 1024 << " MB\n";
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace kxtest
