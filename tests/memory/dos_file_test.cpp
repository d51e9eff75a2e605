// The DOS file calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Runs the _l file calls against a real file in the temporary folder and checks the result through
// the standard library, so both sides must agree on the bytes. The path holds the process id,
// which keeps parallel test processes apart. Tests close their handle before calling contents or
// reading permissions.
class DosFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("kxdos-" + std::to_string(getpid()) + ".txt");
    }
    void TearDown() override {
        std::error_code ignored;
        // One test leaves the file without write permission; the rights are restored before the
        // removal, and errors are ignored because the file may not exist.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove(path_, ignored);
    }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path path_;
};

TEST_F(DosFile, CreateWriteSeekReadClose) {
    HFILE file = _lcreat(path_.c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    // DOS reserves handles 0 to 4 for its standard devices, so a file starts at 5 or above.
    EXPECT_GE(file, 5);
    EXPECT_EQ(_lwrite(file, "a1. 0107:0010, 10\r\n", 19), 19u);
    EXPECT_EQ(_llseek(file, 0, FILE_END), 19);
    // Offset 4 skips "a1. " and lands on "0107"; the zeroed buffer ends the four bytes read as a
    // string.
    EXPECT_EQ(_llseek(file, 4, FILE_BEGIN), 4);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, 4), 4u);
    EXPECT_STREQ(buffer, "0107");
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(contents(), "a1. 0107:0010, 10\r\n");
}

TEST_F(DosFile, CreateEmptiesAnExistingFile) {
    std::ofstream(path_) << "old text";
    HFILE file = _lcreat(path_.c_str(), 0);
    _lclose(file);
    EXPECT_EQ(contents(), "");
}

TEST_F(DosFile, OpenModes) {
    std::ofstream(path_) << "text";
    HFILE reading = _lopen(path_.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    ASSERT_NE(reading, HFILE_ERROR);
    EXPECT_EQ(_lwrite(reading, "x", 1), UINT(HFILE_ERROR));
    _lclose(reading);
    // Opening for writing doesn't empty the file: one byte replaces the 't' and "ext" remains.
    HFILE writing = _lopen(path_.c_str(), WRITE);
    EXPECT_EQ(_lwrite(writing, "T", 1), 1u);
    _lclose(writing);
    EXPECT_EQ(contents(), "Text");
}

TEST_F(DosFile, BadHandlesAndPathsFail) {
    EXPECT_EQ(_lopen((path_.string() + ".missing").c_str(), READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat("/no/such/folder/file", 0), HFILE_ERROR);
    char byte;
    for (HFILE bad : {HFILE(-1), HFILE(0), HFILE(4), HFILE(200)}) {
        EXPECT_EQ(_lread(bad, &byte, 1), UINT(HFILE_ERROR));
        EXPECT_EQ(_lwrite(bad, &byte, 1), UINT(HFILE_ERROR));
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
    }
    HFILE file = _lcreat(path_.c_str(), 0);
    _lclose(file);
    EXPECT_EQ(_lclose(file), HFILE_ERROR) << "closed twice";
}

TEST_F(DosFile, ReadOnlyAttributeMakesAFileWithoutWritePermission) {
    HFILE file = _lcreat(path_.c_str(), 1);
    // The attribute takes effect for later opens; the handle that created the file can still
    // write.
    EXPECT_EQ(_lwrite(file, "x", 1), 1u);
    _lclose(file);
    auto perms = std::filesystem::status(path_).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

} // namespace
