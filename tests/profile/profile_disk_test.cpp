/*
 * Checks replace_file and read_file_text against a real folder on disk: a failed replacement must
 * keep the old content, and neither success nor failure may leave a helper file behind. The
 * fixture gives each test an empty folder; tests compare file bytes through contents() and the
 * folder's entries through names().
 */
#include "kernel/profile_disk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

class ProfileDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = fs::path(::testing::TempDir()) / ("profile_disk_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    const fs::path& folder() const { return folder_; }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lists dot files and subfolders too, so a leftover helper file shows. The order is
    // unspecified, so compare directly only when one entry is expected.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename().string());
        return found;
    }

private:
    fs::path folder_;
};

TEST_F(ProfileDiskTest, ReplaceCreatesAndReplacesTheFileAlone) {
    const auto file = folder() / "TEST.INI";
    ASSERT_TRUE(replace_file(file, "[A]\r\nk=1\r\n"));
    EXPECT_EQ(contents(file), "[A]\r\nk=1\r\n");
    ASSERT_TRUE(replace_file(file, "[B]\r\n"));
    EXPECT_EQ(contents(file), "[B]\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"TEST.INI"});
}

TEST_F(ProfileDiskTest, ReplaceTakesTheLongestFileName) {
    // 251 + 4 = 255 bytes, the usual limit for one name on Linux file systems: a helper file named
    // by adding to this name could not be created.
    const auto file = folder() / (std::string(251, 'n') + ".INI");
    ASSERT_TRUE(replace_file(file, "text"));
    EXPECT_EQ(contents(file), "text");
}

TEST_F(ProfileDiskTest, ReplaceKeepsThePermissionsOfTheOldFile) {
    const auto file = folder() / "TEST.INI";
    ASSERT_TRUE(replace_file(file, "old"));
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so permissions
    // that were not carried over would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(replace_file(file, "new"));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileDiskTest, FailedWriteLeavesTheOldFileAndNoOther) {
    const auto file = folder() / "TEST.INI";
    ASSERT_TRUE(replace_file(file, "[Old]\r\nkept=1\r\n"));

    // Files may not grow past 64 bytes (this holds for root as well): the new text cannot be written.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit drops. The hard limit stays, so an unprivileged process may raise the
    // soft one again afterwards.
    small.rlim_cur = 64;
    // SIGXFSZ ends the process by default; ignored, it lets the write fail with an error instead.
    // It must be ignored before the limit applies.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit is restored, because the limit covers every file
    // this process writes, test reports included.
    const bool replaced = replace_file(file, std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(contents(file), "[Old]\r\nkept=1\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"TEST.INI"});
}

TEST_F(ProfileDiskTest, FailedRenameLeavesNoOtherFile) {
    const auto in_the_way = folder() / "TEST.INI";
    // A file cannot be renamed over a folder, so the replacement fails although the text itself
    // fits on the disk.
    fs::create_directories(in_the_way / "inside");
    EXPECT_FALSE(replace_file(in_the_way, "text"));
    EXPECT_EQ(names(), std::vector<std::string>{"TEST.INI"});
    EXPECT_FALSE(replace_file(folder() / "missing" / "TEST.INI", "text"));
}

TEST_F(ProfileDiskTest, ReadTellsMissingFromUnreadable) {
    // The old content proves that a missing file, which counts as success, empties the text.
    std::string text = "stale";
    EXPECT_TRUE(read_file_text(folder() / "missing.ini", text));
    EXPECT_EQ(text, "");

    const std::string large(200000, 'x'); // more than one read
    ASSERT_TRUE(replace_file(folder() / "large.ini", large));
    EXPECT_TRUE(read_file_text(folder() / "large.ini", text));
    EXPECT_EQ(text, large);

    EXPECT_FALSE(read_file_text(folder(), text)); // a folder
}

} // namespace
} // namespace kx::platform
