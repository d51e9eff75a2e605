// Profile files shared by sessions of separate processes, as two programs sharing one Windows
// directory share them: no writer loses another's keys, and a writer killed mid-write leaves
// nothing behind once the file is written again.
#include <kxhost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* shared_file = "SHARED.INI";

class ProfileSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows_ = fs::path(::testing::TempDir()) / ("profile_sharing_" + std::to_string(::getpid()));
        fs::remove_all(windows_);
        fs::create_directories(windows_);
    }
    void TearDown() override { fs::remove_all(windows_); }

    kxhost::SessionOptions options() const {
        return kxhost::SessionOptions{.windows_directory = windows_,
                                      .clock = kxhost::ClockMode::virtual_time};
    }

    // Starts a child process that waits until the pipe `go` is closed, then runs `work` in a
    // session of its own on the shared Windows directory; its exit status is 0 when `work` returned
    // true.
    pid_t start_writer(const int (&go)[2], const std::function<bool()>& work) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        ::close(go[1]);
        char byte;
        while (::read(go[0], &byte, 1) > 0) {
        }
        bool done;
        {
            kxhost::Session session(options());
            done = work();
        }
        ::_exit(done ? 0 : 1);
    }

    static int exit_status(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The files of the Windows directory (a session adds its TEMP folder).
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        std::error_code gone; // a writer's new file may be renamed meanwhile
        for (const auto& entry : fs::directory_iterator(windows_))
            if (entry.is_regular_file(gone))
                found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string contents() const {
        std::ifstream in(windows_ / shared_file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path windows_;
};

bool write_keys(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i)
        if (!WritePrivateProfileString("Shared", (prefix + std::to_string(i)).c_str(), "value", shared_file))
            return false;
    return true;
}

TEST_F(ProfileSharingTest, TwoProcessesWritingDifferentKeysKeepEveryKey) {
    constexpr int keys = 100;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t first = start_writer(go, [] { return write_keys("a", keys); });
    const pid_t second = start_writer(go, [] { return write_keys("b", keys); });
    ::close(go[0]);
    ::close(go[1]); // both start at once
    EXPECT_EQ(exit_status(first), 0);
    EXPECT_EQ(exit_status(second), 0);

    kxhost::Session session(options());
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < keys; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(GetPrivateProfileInt("Shared", key.c_str(), 0, shared_file), 0u)
                << key; // "value" has no digits
            char value[16] = "";
            GetPrivateProfileString("Shared", key.c_str(), "lost", value, sizeof value, shared_file);
            EXPECT_STREQ(value, "value") << key;
        }
    EXPECT_EQ(names(), std::vector<std::string>{shared_file});
}

TEST_F(ProfileSharingTest, AKilledWriterLeavesNothingBehindAfterTheNextWrite) {
    // Writers of a large file killed the moment their new file shows, until one dies before it
    // could rename that file over the old one.
    const std::string large(1 << 20, 'x');
    bool left_behind = false;
    for (int attempt = 0; attempt < 20 && !left_behind; ++attempt) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t writer = start_writer(go, [&]() -> bool {
            for (char last = 'a';; last = last == 'z' ? 'a' : char(last + 1))
                WritePrivateProfileString("Shared", "large", (large + last).c_str(), shared_file);
        });
        ::close(go[0]);
        ::close(go[1]);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (names().size() < 2 && std::chrono::steady_clock::now() < give_up) {
        }
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        left_behind = names().size() > 1;
    }
    EXPECT_TRUE(left_behind) << "no writer was killed in the middle of a write";
    // Also the leftovers of writers that died long ago; files of other names stay.
    std::ofstream(windows_ / ".SHARED.INI.99999.7") << "old";
    std::ofstream(windows_ / ".SHARED.INI.notes") << "kept";
    std::ofstream(windows_ / ".OTHER.INI.99999.7") << "kept";

    kxhost::Session session(options());
    ASSERT_TRUE(WritePrivateProfileString("Shared", "after", "1", shared_file));
    EXPECT_EQ(names(), (std::vector<std::string>{".OTHER.INI.99999.7", ".SHARED.INI.notes", shared_file}));
    const std::string text = contents();
    EXPECT_NE(text.find("\r\nafter=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("large=" + large), std::string::npos) << "the file was torn";
}

} // namespace
