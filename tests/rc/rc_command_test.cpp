// The kxrc command as the build runs it.
#include "build_outputs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace kxtest {
namespace {

namespace fs = std::filesystem;

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kxrc_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // The blank in the folder name puts shell quoting and the escaping in the depfile to the
        // test.
        fs::create_directories(dir_ / "include dir");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the file is complete before kxrc
    // runs.
    void write(const fs::path& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const fs::path& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs kxrc with the arguments; its exit status.
    int run(const std::string& arguments) {
        // The redirection overwrites the file "stderr" on each run, so read("stderr") shows the
        // messages of the latest one.
        std::string command =
            std::string("'") + KXRC_PATH + "' " + arguments + " 2>'" + (dir_ / "stderr").string() + "'";
        // std::system gives a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The single quotes keep a path with blanks together as one shell argument.
    std::string path(const fs::path& name) { return "'" + (dir_ / name).string() + "'"; }

    fs::path dir_;
};

TEST_F(CommandTest, CompilesIntoEmbeddingSourceWithADepfile) {
    write("include dir/ids.h", "#define IDS_NAME 3401\n");
    write("app.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_NAME, \"APP\" END\n");
    ASSERT_EQ(run("--module APP --depfile " + path("app.d") + " -I " + path("include dir") + " -o " +
                  path("app.cpp") + " " + path("app.rc")),
              0)
        << read("stderr");
    std::string source = read("app.cpp");
    EXPECT_NE(source.find("#include <kxhost.h>"), std::string::npos);
    // The 31 bytes are a 12-byte header (type 3, name 3, flags 2, size 4) and 19 bytes of data: 16
    // length bytes, one for each string of the block, and the three letters of APP.
    EXPECT_NE(source.find("kxhost::ResourceRegistration registration(\"APP\", resources, 31);"),
              std::string::npos);
    // Type 6 is a string table. Strings come in blocks of 16, numbered from 1: 3401 / 16 = 212, so
    // the block is 213, or 0xD5. The flags 0x1030 follow, low byte first.
    EXPECT_NE(source.find("0xFF, 0x06, 0x00, 0xFF, 0xD5, 0x00, 0x30, 0x10,"), std::string::npos);
    std::string depfile = read("app.d");
    EXPECT_NE(depfile.find((dir_ / "app.cpp").string() + ":"), std::string::npos);
    EXPECT_NE(depfile.find((dir_ / "include\\ dir/ids.h").string()), std::string::npos);
}

TEST_F(CommandTest, WritesTheResImageWithoutAModule) {
    write("one.rc", "1 RCDATA BEGIN 0x4241 END\n");
    ASSERT_EQ(run("-o " + path("one.res") + " " + path("one.rc")), 0) << read("stderr");
    // The explicit length 14 is needed because the image holds zero bytes. "AB" is a separate
    // literal, as "\x00AB" would be read as one hex escape. The word 0x4241 is stored low byte
    // first, which gives 'A', 'B'.
    EXPECT_EQ(read("one.res"), std::string("\xFF\x0A\x00\xFF\x01\x00\x30\x00\x02\x00\x00\x00"
                                           "AB",
                                           14));
}

TEST_F(CommandTest, BadScriptFailsWithFileAndLineAndLeavesNoOutput) {
    write("bad.rc", "STRINGTABLE\nBEGIN\n  1, \"ok\"\n  2, MISSING\nEND\n");
    EXPECT_EQ(run("--module BAD -o " + path("bad.cpp") + " " + path("bad.rc")), 1);
    // MISSING stands on the fourth line of the script. The whole of stderr is compared, so a
    // second message would fail the test.
    EXPECT_EQ(read("stderr"),
              (dir_ / "bad.rc").string() + ":4: expected the string in double quotes, found 'MISSING'\n");
    EXPECT_FALSE(fs::exists(dir_ / "bad.cpp"));
    EXPECT_EQ(run("-o " + path("x.res") + " " + path("absent.rc")), 1);
    EXPECT_NE(read("stderr").find("kxrc: cannot open"), std::string::npos);
    // A module name with a blank in it is refused with the usage text.
    EXPECT_EQ(run("--module 'A B' -o x.cpp x.rc"), 1);
    EXPECT_NE(read("stderr").find("usage: kxrc"), std::string::npos);
}

TEST(BuildOutputs, EmptyImageStillCompilesAndDepfileEscapesMakeCharacters) {
    // The placeholder 0 is there because C++ does not allow an array without a size to have an
    // empty initializer.
    EXPECT_NE(kx::rc::embedding_source("M", {}).find("resources[] = {0};"), std::string::npos);
    EXPECT_EQ(kx::rc::depfile("out.cpp", {"a b.rc", "$x#.h"}), "out.cpp: \\\n  a\\ b.rc \\\n  $$x\\#.h\n");
}

} // namespace
} // namespace kxtest
