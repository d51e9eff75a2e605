// Drive C: over the session's folder: names of the drive and host paths map onto each other, and
// nothing leads above the root or off it through a link.
#include "file_dialog_fixture.h"

#include "kernel/drive.h"

namespace cdtest {
namespace {

namespace fs = std::filesystem;
using kx::platform::drive_path_of;
using kx::platform::host_path_on_drive;

using DriveTest = FileDialogTest;

// Converts names in both directions and then opens files by drive name. Relative names start from
// the given folder, those with a leading backslash from the root, and surplus parent steps stop at
// the root: three of them from docs still give x directly below it. Another drive letter yields no
// path. Expected paths use the canonical root, since the fixture's folder may itself be reached
// through a link.
TEST_F(DriveTest, NamesOfTheDriveMapToHostPathsBelowTheRoot) {
    fs::path real = fs::weakly_canonical(root);
    EXPECT_EQ(kx::platform::drive_root(), real);
    struct Case {
        const char* name;
        const char* from; // below the root
        std::optional<fs::path> host;
    };
    for (const Case& c :
         {Case{"C:\\docs\\a.txt", "", real / "docs/a.txt"}, Case{"c:/docs", "scripts", real / "docs"},
          Case{"\\top.txt", "docs", real / "top.txt"}, Case{"a.txt", "docs", real / "docs/a.txt"},
          Case{"..\\..\\..\\x", "docs", real / "x"}, Case{"C:..", "", real},
          Case{".\\.\\b", "docs", real / "docs/b"}, Case{"D:\\docs", "", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host_path_on_drive(c.name, real / c.from), c.host);
    }
}

TEST_F(DriveTest, HostPathsOnTheDriveGetTheirDriveNamesAndOthersNone) {
    fs::path real = fs::weakly_canonical(root);
    // One link leads off the drive and the other to a folder on it, so a path through the second
    // gets the name of its target.
    fs::create_directory_symlink("/", root / "docs" / "out");
    fs::create_directory_symlink(root / "scripts", root / "docs" / "in");
    EXPECT_EQ(drive_path_of(real), "C:\\");
    EXPECT_EQ(drive_path_of(real / "docs" / "a.txt"), "C:\\docs\\a.txt");
    EXPECT_EQ(drive_path_of(real / "docs" / "in" / "run.zsc"), "C:\\scripts\\run.zsc");
    EXPECT_EQ(drive_path_of(real / "docs" / "out"), std::nullopt) << "a link off the drive";
    EXPECT_EQ(drive_path_of(real.parent_path()), std::nullopt);
    // The backslash belongs to the host name here, but in a drive name it would read as a
    // separator.
    EXPECT_EQ(drive_path_of(real / "back\\slash"), std::nullopt);
}

TEST_F(DriveTest, TheFileCallsOpenNamesOfTheDrive) {
    HFILE f = _lopen("C:\\docs\\a.txt", OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    // The array is zeroed, so the five bytes read are followed by a terminator.
    char text[8] = "";
    EXPECT_EQ(_lread(f, text, 5), 5);
    EXPECT_STREQ(text, "a.txt");
    _lclose(f);
    HFILE made = _lcreat("C:\\made.txt", 0);
    ASSERT_NE(made, HFILE_ERROR);
    _lclose(made);
    // Looks through the host path, which proves that the file was created below the root.
    EXPECT_TRUE(fs::exists(root / "made.txt"));
    EXPECT_EQ(_lopen("D:\\docs\\a.txt", OF_READ), HFILE_ERROR);
}

} // namespace
} // namespace cdtest
