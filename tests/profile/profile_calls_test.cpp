/*
 * Runs the Windows profile calls against real files in a session's Windows directory. The tests
 * either write through the calls and compare the exact bytes on disk, or put a file there and read
 * it through the calls. A profile that has been read is held in memory, so a test that changes the
 * file behind the session's back must flush it, with null for section, key and value, before a
 * read can see the change. One fixture prepares the directory before its session uses it, and the
 * last test runs without a session.
 */
#include "session_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the carriage returns visible to the comparisons. A missing file gives an empty
// string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next call. Older content is replaced.
void write_contents(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class ProfileCallsTest : public kxtest::SessionTest {
protected:
    fs::path windows() { return session().windows_directory(); }

    // Without a file name the call goes to WIN.INI. The result is built from the returned count,
    // because lists of names contain zeros that would end a plain C string early.
    static std::string get(LPCSTR app, LPCSTR key, LPCSTR fallback, LPCSTR file = nullptr) {
        char buffer[256];
        const int count = file ? GetPrivateProfileString(app, key, fallback, buffer, sizeof buffer, file)
                               : GetProfileString(app, key, fallback, buffer, sizeof buffer);
        return std::string(buffer, static_cast<std::size_t>(count));
    }
};

TEST_F(ProfileCallsTest, WinIniIsMadeInTheWindowsDirectoryOnFirstWrite) {
    // Reads come first on purpose: they must answer with the default and must not create the file.
    // A null default counts as the empty string.
    EXPECT_EQ(GetProfileInt("Quorant", "MemMon", 0), 0u);
    EXPECT_EQ(get("Quorant", "MemMon", "off"), "off");
    EXPECT_EQ(get("Quorant", "MemMon", nullptr), "");
    EXPECT_FALSE(fs::exists(windows() / "WIN.INI"));

    EXPECT_TRUE(WriteProfileString("Quorant", "MemMon", "1"));
    EXPECT_TRUE(WriteProfileString("Quorant", "WalkHeap", "0"));
    EXPECT_EQ(contents(windows() / "WIN.INI"), "[Quorant]\r\nMemMon=1\r\nWalkHeap=0\r\n");
    // Section and key names are matched without regard to case, while the file keeps the spelling
    // of the first write.
    EXPECT_EQ(GetProfileInt("QUORANT", "memmon", 0), 1u);
    // A null key asks for the names of the keys, each with its terminator: 6 + 1 + 8 + 1 = 16. A
    // null section does the same for the section names, here 7 + 1 = 8.
    EXPECT_EQ(get("quorant", nullptr, nullptr), std::string("MemMon\0WalkHeap\0", 16));
    EXPECT_EQ(get(nullptr, nullptr, nullptr), std::string("Quorant\0", 8));
}

TEST_F(ProfileCallsTest, PrivateFileWithoutAFolderIsInTheWindowsDirectory) {
    EXPECT_TRUE(WritePrivateProfileString("Coordinates", "BBarX", "024", "Buttons.ini"));
    EXPECT_EQ(contents(windows() / "Buttons.ini"), "[Coordinates]\r\nBBarX=024\r\n");
    // The text is stored as given, and the leading zero does not make it octal: "024" is 24.
    EXPECT_EQ(GetPrivateProfileInt("coordinates", "bbarx", 5, "Buttons.ini"), 24u);

    // Another spelling of the same path reaches the same file.
    const auto spelled_out = (windows() / "." / "Buttons.ini").string();
    EXPECT_EQ(GetPrivateProfileInt("Coordinates", "BBarX", 5, spelled_out.c_str()), 24u);
    EXPECT_TRUE(WritePrivateProfileString("Coordinates", "BBarY", "0187", spelled_out.c_str()));
    // Written through the long spelling and read through the short one. If each spelling had its
    // own copy in memory, this read could still see the file without BBarY.
    EXPECT_EQ(GetPrivateProfileInt("Coordinates", "BBarY", 5, "Buttons.ini"), 187u);
}

TEST_F(ProfileCallsTest, PrivateFileWithAFolderIsTakenAsItIs) {
    const fs::path elsewhere = windows() / "elsewhere";
    fs::create_directories(elsewhere);
    const auto name = (elsewhere / "app.ini").string();
    EXPECT_TRUE(WritePrivateProfileString("KxModule", "Key", "value", name.c_str()));
    EXPECT_EQ(contents(elsewhere / "app.ini"), "[KxModule]\r\nKey=value\r\n");
    EXPECT_FALSE(fs::exists(windows() / "app.ini"));
    // The bare name is looked up in the Windows directory and must not find the file of the same
    // name in the other folder.
    EXPECT_EQ(get("KxModule", "Key", "", "app.ini"), "");
}

TEST_F(ProfileCallsTest, DeletionsKeepCommentsAndOtherLines) {
    // The file has plain line feeds, a line without "=" and a blank line, to show what a change
    // preserves. Lines are written back with carriage returns.
    write_contents(windows() / "test.ini", "; kept\n[One]\nA=1\n  odd line\nB=2\n\n[Two]\nC=3\n");
    EXPECT_TRUE(WritePrivateProfileString("one", "a", nullptr, "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("TWO", nullptr, nullptr, "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Two", "C", nullptr, "test.ini")); // already gone
    // Removing a section takes its heading and its lines. The blank line above the heading belongs
    // to the section before it and stays.
    EXPECT_EQ(contents(windows() / "test.ini"), "; kept\r\n[One]\r\n  odd line\r\nB=2\r\n\r\n");
    EXPECT_EQ(get("One", "A", "gone", "test.ini"), "gone");
    EXPECT_EQ(get("Two", "C", "gone", "test.ini"), "gone");
}

TEST_F(ProfileCallsTest, DeletingInAMissingFileMakesNoFile) {
    // There is nothing to delete, so the call has already reached its goal: it succeeds, and an
    // empty file must not be left behind.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, "none.ini"));
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, "none.ini"));
    EXPECT_FALSE(fs::exists(windows() / "none.ini"));
}

TEST_F(ProfileCallsTest, ChangesOnDiskAreSeenAfterAFlush) {
    // The session may have read WIN.INI already (the memory manager reads it at every allocation).
    write_contents(windows() / "WIN.INI", "[windows]\nDevice=Printer,DRIVER,LPT1:\n");
    // Three nulls drop the copy held in memory, so the next read goes to the disk.
    EXPECT_TRUE(WriteProfileString(nullptr, nullptr, nullptr));
    EXPECT_EQ(get("windows", "Device", ""), "Printer,DRIVER,LPT1:");
    write_contents(windows() / "WIN.INI", "[windows]\nDevice=Other,DRIVER,LPT2:\n");
    EXPECT_EQ(get("windows", "Device", ""), "Printer,DRIVER,LPT1:"); // held in memory

    EXPECT_TRUE(WriteProfileString(nullptr, nullptr, nullptr));
    EXPECT_EQ(get("windows", "Device", ""), "Other,DRIVER,LPT2:");

    write_contents(windows() / "p.ini", "[S]\nk=1\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "p.ini"), 1u);
    write_contents(windows() / "p.ini", "[S]\nk=2\n");
    // A private profile is flushed in the same way, but by name.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "p.ini"));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "p.ini"), 2u);
}

TEST_F(ProfileCallsTest, AWriteKeepsWhatChangedOnDiskSinceTheFileWasRead) {
    EXPECT_TRUE(WritePrivateProfileString("S", "mine", "1", "p.ini"));
    write_contents(windows() / "p.ini", "[S]\r\nmine=1\r\ntheirs=2\r\n"); // another program's write
    // The first write left the profile known to the session, without "theirs". The file has to be
    // read again before this change is applied, or writing the older copy would lose that line. A
    // new key goes to the end of its section.
    EXPECT_TRUE(WritePrivateProfileString("S", "also", "3", "p.ini"));
    EXPECT_EQ(contents(windows() / "p.ini"), "[S]\r\nmine=1\r\ntheirs=2\r\nalso=3\r\n");
}

TEST_F(ProfileCallsTest, AProfileThatIsALinkIsWrittenThroughIt) {
    fs::create_directories(windows() / "real");
    write_contents(windows() / "real" / "TARGET.INI", "[S]\r\nold=1\r\n");
    // A relative target is resolved from the folder of the link, not from the working directory.
    fs::create_symlink("real/TARGET.INI", windows() / "LINK.INI");
    fs::create_symlink(windows() / "real" / "NEW.INI", windows() / "DANGLING.INI"); // a file yet to be made
    EXPECT_TRUE(WritePrivateProfileString("S", "new", "2", "LINK.INI"));
    // The second write shows that the link survived the first. If writing put a new file in place
    // of the link, TARGET.INI would miss the changes and the is_symlink checks would fail.
    EXPECT_TRUE(WritePrivateProfileString("S", "again", "3", "LINK.INI"));
    // The target does not exist yet, so the write must create it where the link points.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "DANGLING.INI"));
    EXPECT_TRUE(fs::is_symlink(windows() / "LINK.INI"));
    EXPECT_TRUE(fs::is_symlink(windows() / "DANGLING.INI"));
    EXPECT_EQ(contents(windows() / "real" / "TARGET.INI"), "[S]\r\nold=1\r\nnew=2\r\nagain=3\r\n");
    EXPECT_EQ(contents(windows() / "real" / "NEW.INI"), "[S]\r\nk=v\r\n");
}

TEST_F(ProfileCallsTest, RefusedWritesLeaveTheFileAsItWas) {
    const std::string before = "[S]\r\nk=v\r\n";
    write_contents(windows() / "WIN.INI", before);
    // Drops any copy read earlier, so that the calls below start from the text just put on disk.
    EXPECT_TRUE(WriteProfileString(nullptr, nullptr, nullptr));
    // Each of these would change the structure of the file: "=" would end the key early, a line
    // break would add a line of its own, and "]" would close the heading too soon. A key without a
    // section has no place to go.
    EXPECT_FALSE(WriteProfileString("S", "a=b", "v"));
    EXPECT_FALSE(WriteProfileString("S", "k", "two\r\nlines=1"));
    EXPECT_FALSE(WriteProfileString("S]", "k", "v"));
    EXPECT_FALSE(WriteProfileString(nullptr, "k", "v"));
    EXPECT_EQ(contents(windows() / "WIN.INI"), before);
    // The refused changes must not stay in the copy held in memory either.
    EXPECT_EQ(get("S", "k", ""), "v");

    // A missing folder is not created; the write fails.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", (windows() / "missing" / "x.ini").c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", ""));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", nullptr));
}

TEST_F(ProfileCallsTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // A directory under the profile's name cannot be read as a file. Reading falls back to the
    // default, but writing must fail, since treating the unreadable profile as empty would replace
    // what is there. The inner folder shows that nothing was removed.
    fs::create_directories(windows() / "folder.ini" / "inside");
    EXPECT_EQ(get("S", "k", "default", "folder.ini"), "default");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "folder.ini"));
    EXPECT_TRUE(fs::is_directory(windows() / "folder.ini" / "inside"));
}

TEST_F(ProfileCallsTest, ResultsStayInsideTheBuffer) {
    EXPECT_TRUE(WriteProfileString("S", "k", "abcdef"));
    char buffer[8] = "#######";
    // With a size of zero or less there is no room even for a terminator, so the buffer must stay
    // as it was.
    EXPECT_EQ(GetProfileString("S", "k", "", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("S", "k", "", buffer, -5), 0);
    EXPECT_EQ(std::string(buffer), "#######");
    EXPECT_EQ(GetProfileString("S", "k", "", buffer, 4), 3);
    // The fifth byte is still the guard, so a size of 4 wrote three characters and the terminator
    // and nothing beyond. A default is cut in the same way below.
    EXPECT_EQ(std::string(buffer, 5), std::string("abc\0#", 5));
    EXPECT_EQ(GetProfileString("S", "missing", "default", buffer, 4), 3);
    EXPECT_EQ(std::string(buffer), "def");
}

class ProfilePreparedTest : public kxtest::SessionTest {
protected:
    // The folder and its WIN.INI are made in the constructor, so they exist before options() hands
    // the path to a session. The process number keeps test processes running at the same time
    // apart, and clearing the folder first removes leftovers of an earlier process with the same
    // number.
    ProfilePreparedTest()
        : folder_(fs::path(::testing::TempDir()) / ("profile_prepared_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write_contents(folder_ / "WIN.INI", "[Quorant]\r\nMemMon=1\r\nWalkHeap = 0 \r\n");
    }
    ~ProfilePreparedTest() override { fs::remove_all(folder_); }

    // Keeps the usual options of the base fixture and replaces only the directory.
    kxhost::SessionOptions options() const override {
        auto options = SessionTest::options();
        options.windows_directory = folder_;
        return options;
    }

private:
    fs::path folder_;
};

TEST_F(ProfilePreparedTest, ReadsTheWinIniOfTheWindowsDirectoryGiven) {
    EXPECT_EQ(GetProfileInt("Quorant", "MemMon", 0), 1u);
    // The fallback 7 tells a value that was read as 0 from one that was not found. The spaces
    // around the value in the file must not matter.
    EXPECT_EQ(GetProfileInt("Quorant", "WalkHeap", 7), 0u);
    // The result has 16 bits, so a default of -1 comes back as 65535.
    EXPECT_EQ(GetProfileInt("Quorant", "Missing", -1), 65535u);
}

TEST(ProfileWithoutSessionTest, CallsGiveDefaultsAndWriteNothing) {
    // Stops the test if a session is still current, because the writes below would then reach its
    // files.
    ASSERT_EQ(kxhost::Session::current(), nullptr);
    EXPECT_EQ(GetProfileInt("Quorant", "MemMon", 3), 3u);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 4, "x.ini"), 4u);
    char buffer[16];
    // The default is still copied into the buffer and its length returned, so callers get a usable
    // string without a session.
    EXPECT_EQ(GetProfileString("S", "k", "none", buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "none");
    EXPECT_FALSE(WriteProfileString("S", "k", "v"));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "x.ini"));
}

} // namespace
