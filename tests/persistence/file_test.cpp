// KxFile's names, modes and stream services, and the free stream functions.
#include "session_fixture.h"
#include "stream_bytes.h"

#include <kxhost.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The inherited session supplies the Windows directory in which these tests make their files.
class FileTest : public kxtest::SessionTest {
protected:
    std::string Path(const char* name) { return (session().windows_directory() / name).string(); }
};

struct NameCase {
    const char* name;
    int replace;
    const char* expected;
};

TEST_F(FileTest, ExtensionRules) {
    // With replace 0 the extension goes only to a name that has none. With replace 1 the name is
    // cut at its first dot, so REPORT.DAT.OLD becomes REPORT.TXT. A colon at the end marks a
    // device and keeps the name as it is, while the colon of a drive does not.
    const NameCase cases[] = {
        {"REPORT", 0, "REPORT.TXT"},
        {"REPORT", 1, "REPORT.TXT"},
        {"REPORT.DAT", 1, "REPORT.TXT"},
        {"REPORT.DAT", 0, "REPORT.DAT"},
        {"REPORT.DAT.OLD", 1, "REPORT.TXT"},
        {"COM1:", 1, "COM1:"},
        {"C:REPORT", 0, "C:REPORT.TXT"},
        {"C:REPORT.DAT", 1, "C:REPORT.TXT"},
        // Only the file's own name counts: dots of directories are no extension.
        {"old.dir/REPORT", 0, "old.dir/REPORT.TXT"},
        {"old.dir/REPORT.DAT", 1, "old.dir/REPORT.TXT"},
    };
    for (const auto& c : cases) {
        // Mode 0 composes the name without opening anything, so the cases need no files on disk.
        KxFile file(c.name, ".TXT", c.replace, 0);
        EXPECT_STREQ(file.GetName(), c.expected) << c.name << " replace " << c.replace;
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_F(FileTest, NamesAreCutAt119Characters) {
    const std::string long_name(200, 'n');
    KxFile plain(long_name.c_str(), 0);
    EXPECT_EQ(std::strlen(plain.GetName()), 119u);
    // The cut comes after the extension is added: 117 letters and ".TXT" make 121 characters, and
    // only ".T" still fits into 119.
    KxFile extended(std::string(117, 'n').c_str(), ".TXT", 0, 0);
    EXPECT_EQ(std::string(extended.GetName()), std::string(117, 'n') + ".T");
}

TEST_F(FileTest, NullNameMakesATemporaryFileInTheSessionsTemporaryDirectory) {
    // Even with mode 0 a temporary file is made on disk, as the exists check below shows.
    KxFile first(nullptr, 0);
    KxFile second(nullptr, KX_FILE_WRITE | KX_FILE_BINARY);
    const fs::path path = first.GetName();
    EXPECT_EQ(path.parent_path(), session().windows_directory() / "TEMP");
    // A search that may start only at position 0 is a test for the prefix.
    EXPECT_EQ(path.filename().string().rfind("KX", 0), 0u) << path;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_STRNE(first.GetName(), second.GetName());
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(FileTest, TemporaryNameWithAGivenNumberIsOnlyComposed) {
    char name[KX_TEMP_NAME_SIZE];
    // A number other than zero is used as given and returned: the first three letters of the
    // prefix are followed by its four hex digits, and no file is made.
    EXPECT_EQ(GetTempFileName(0, "ABCD", 0x12AB, name), 0x12AB);
    EXPECT_EQ(fs::path(name).filename(), "ABC12AB.TMP");
    EXPECT_FALSE(fs::exists(name));
}

TEST_F(FileTest, ModeStrings) {
    // The table shows how the bits combine: 0x10 chooses "b" over "t", 0x01 and 0x02 together give
    // an update mode with "+", 0x04 turns it into "a", and 0x08 turns "r+" into "w+". So 0x1B,
    // which is 0x10 + 0x08 + 0x02 + 0x01, gives "w+b".
    const std::pair<unsigned short, const char*> cases[] = {
        {0x13, "r+b"}, {0x1B, "w+b"}, {0x17, "a+b"}, {0x03, "r+t"}, {0x01, "rt"},
        {0x11, "rb"},  {0x02, "wt"},  {0x06, "at"},  {0x16, "ab"},
    };
    for (const auto& [mode, expected] : cases) {
        // The longest mode has three characters, which leaves one byte for the terminator.
        char text[4];
        ASSERT_NE(KxFileModeStr(mode, text), nullptr);
        EXPECT_STREQ(text, expected) << std::hex << mode;
    }
    char text[4];
    // Binary alone asks for neither reading nor writing, so there is no mode string, and opening
    // with it must fail as well.
    EXPECT_EQ(KxFileModeStr(KX_FILE_BINARY, text), nullptr);
    EXPECT_EQ(KxOpenFile(Path("none").c_str(), KX_FILE_BINARY), nullptr);
}

TEST_F(FileTest, WriteThenReadBack) {
    const std::string path = Path("data.bin");
    {
        // The scope destroys the writer before the same path is opened for reading.
        KxFile file(path.c_str(), KX_FILE_WRITE | KX_FILE_BINARY);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.PutStr("line one\n"));
        EXPECT_TRUE(file.FrmtPutStr("%d-%s\n", 42, "x"));
        EXPECT_TRUE(file.PutChr('!'));
        // 9 bytes of the first line, 5 of "42-x\n" and 1 for the mark make 15.
        EXPECT_EQ(file.GetLen(), 15);
    }
    KxFile file(path.c_str(), KX_FILE_READ | KX_FILE_BINARY);
    char line[32];
    ASSERT_TRUE(file.GetStr(line, sizeof line));
    EXPECT_STREQ(line, "line one\n");
    ASSERT_TRUE(file.GetStr(line, sizeof line));
    EXPECT_STREQ(line, "42-x\n");
    EXPECT_EQ(file.GetPos(), 14);
    EXPECT_EQ(file.GetChr(), '!');
    EXPECT_EQ(file.GetChr(), -1);
    // SetPos returns the new position from the start: 15 - 3 = 12. The next block takes exactly
    // the last three bytes, so one byte more must fail.
    EXPECT_EQ(file.SetPos(-3, SEEK_END), 12);
    char block[3];
    EXPECT_TRUE(file.GetBlk(block, 3));
    EXPECT_FALSE(file.GetBlk(block, 1));
    EXPECT_EQ(file.SetLen(0), 0);
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FileTest, OpenDropsTheColonOfADeviceName) {
    const std::string name = Path("DEVICE") + ":";
    KxFile file(name.c_str(), ".TXT", 1, KX_FILE_WRITE);
    EXPECT_TRUE(file.IsOpen());
    // GetName keeps the colon, and only the name used on disk loses it. The extension is not added
    // either, although replace is 1.
    EXPECT_STREQ(file.GetName(), name.c_str());
    EXPECT_TRUE(fs::exists(Path("DEVICE")));
}

TEST_F(FileTest, AppendModeWritesAtTheEnd) {
    const std::string path = Path("log.txt");
    for (const char* text : {"one ", "two"}) {
        // Each pass opens the file anew. Without the append flag the second opening would discard
        // "one ".
        KxFile file(path.c_str(), KX_FILE_WRITE | KX_FILE_APPEND);
        EXPECT_TRUE(file.PutStr(text));
    }
    KxFile file(path.c_str(), KX_FILE_READ);
    char line[16];
    // The text has no line end, so GetStr stops at the end of the file and still succeeds.
    ASSERT_TRUE(file.GetStr(line, sizeof line));
    EXPECT_STREQ(line, "one two");
}

TEST_F(FileTest, ClosedFileFailsEveryService) {
    // Read mode does not create a missing file, so the object stays closed and each call below
    // must report failure instead of using a stream. Even a request for zero bytes fails.
    KxFile file(Path("missing.bin").c_str(), KX_FILE_READ | KX_FILE_BINARY);
    EXPECT_FALSE(file.IsOpen());
    unsigned short word;
    EXPECT_FALSE(file.LoadWord(word));
    EXPECT_FALSE(file.SaveWord(1));
    EXPECT_EQ(file.GetChr(), -1);
    EXPECT_FALSE(file.PutStr("x"));
    EXPECT_FALSE(file.HasBytes(0));
    EXPECT_FALSE(file.Close());
}

TEST_F(FileTest, ErrorLocationNamesOffsetInHexAndTheFile) {
    KxFile file("REPORT.DAT", 0);
    EXPECT_STREQ(file.GetErrLocStr(255), "at offset FF in file REPORT.DAT");
}

// Records the size of every write that reaches the stream.
std::vector<std::size_t> WritePieces(unsigned short count) {
    std::vector<std::size_t> pieces;
    cookie_io_functions_t io{};
    // The lambda captures nothing, because stdio needs a plain function pointer; the vector
    // arrives through the cookie. Returning the full size tells stdio that all bytes were taken.
    io.write = [](void* cookie, const char*, std::size_t size) -> ssize_t {
        static_cast<std::vector<std::size_t>*>(cookie)->push_back(size);
        return static_cast<ssize_t>(size);
    };
    std::FILE* stream = fopencookie(&pieces, "w", io);
    // With a buffer stdio could join the pieces, and the recorded sizes would no longer show the
    // single writes.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    EXPECT_TRUE(KxPutFileChrs(stream, '-', count));
    std::fclose(stream);
    return pieces;
}

TEST(FileStream, PutFileChrsWritesPiecesOf81WhileMoreThan80Remain) {
    // 200 leaves 119 after the first piece and 38 after the second, which is then written as the
    // rest. 81 is still one full piece, and a count of 0 reaches the stream with no write.
    EXPECT_EQ(WritePieces(200), (std::vector<std::size_t>{81, 81, 38}));
    EXPECT_EQ(WritePieces(81), (std::vector<std::size_t>{81}));
    EXPECT_EQ(WritePieces(80), (std::vector<std::size_t>{80}));
    EXPECT_EQ(WritePieces(0), (std::vector<std::size_t>{}));
}

TEST(FileStream, FileLengthLeavesThePositionAlone) {
    auto file = kxtest::StreamFile({1, 2, 3, 4, 5});
    std::FILE* stream = file->GetPtr();
    EXPECT_EQ(KxSetFilePos(stream, 2, SEEK_SET), 2);
    EXPECT_EQ(KxGetFileLen(stream), 5);
    EXPECT_EQ(KxGetFilePos(stream), 2);
    // Reading the third byte proves that the stream itself is still at offset 2, and not only the
    // reported position.
    EXPECT_EQ(KxGetFileChr(stream), 3);
}

} // namespace
