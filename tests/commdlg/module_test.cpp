// COMMDLG as a library module, and GetFileTitle.
#include "session_fixture.h"

#include <commdlg.h>
#include <dlgs.h>

namespace {

using CommdlgModuleTest = kxtest::SessionTest;

TEST_F(CommdlgModuleTest, LoadsByNameWithItsExportsAndTemplate) {
    HINSTANCE library = LoadLibrary("COMMDLG.DLL");
    // Values below 32 are error codes in 16-bit Windows, not instances.
    ASSERT_GE(library.value(), 32);
    EXPECT_EQ(GetProcAddress(library, "GetOpenFileName"), reinterpret_cast<FARPROC>(&GetOpenFileName));
    // MAKEINTRESOURCE passes an ordinal where a name would go, so this looks up export 2.
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCE(2)), reinterpret_cast<FARPROC>(&GetSaveFileName));
    EXPECT_EQ(GetProcAddress(library, "CommDlgExtendedError"),
              reinterpret_cast<FARPROC>(&CommDlgExtendedError));
    EXPECT_EQ(GetProcAddress(library, "GetFileTitle"), reinterpret_cast<FARPROC>(&GetFileTitle));
    EXPECT_TRUE(FindResource(library, MAKEINTRESOURCE(FILEOPENORD), RT_DIALOG));
    FreeLibrary(library);
}

TEST_F(CommdlgModuleTest, GetFileTitleGivesTheLastNameOrTheSizeItNeeds) {
    // An answer of 0 means the title was copied, a positive one is the size needed and -1 means
    // the path has no usable last name. "a.txt" in 5 bytes gives 6, counting the terminator.
    // Slashes, backslashes and the drive's colon all end the part before the name.
    struct Case {
        const char* path;
        UINT size;
        int answer;
        const char* title;
    };
    for (const Case& c :
         {Case{"C:\\docs\\a.txt", 16, 0, "a.txt"}, Case{"C:a.txt", 16, 0, "a.txt"},
          Case{"/home/me/notes", 16, 0, "notes"}, Case{"C:\\docs\\a.txt", 5, 6, "?"},
          Case{"C:\\docs\\", 16, -1, "?"}, Case{"C:\\docs\\*.txt", 16, -1, "?"}, Case{"..", 16, -1, "?"}}) {
        SCOPED_TRACE(c.path);
        // The "?" must survive when the call gives no title.
        char title[16] = "?";
        EXPECT_EQ(GetFileTitle(c.path, title, c.size), c.answer);
        EXPECT_STREQ(title, c.title);
    }
}

} // namespace
