// Modules, version, data segments and the clock.
#include "session_fixture.h"

#include <windows.h>

namespace {

using kxtest::SessionTest;

// Exercises loading and freeing libraries, the version number, the data segment, the session
// clock, the screen size and message box answers given without a user. Two library images are
// registered before the tests run: one counts its loads and unloads and notes its data segment,
// the other has an entry that fails. Library entries are plain functions with no test object at
// hand, so they report through these globals, which a test must reset before it counts.
int library_loads = 0;
int library_unloads = 0;
WORD library_data_segment = 0;
// The result is the load's success, so the library loads only if it is given a data segment; the
// current segment is noted for the test to compare.
int PASCAL test_lib_main(HINSTANCE, WORD dataSeg, WORD, LPSTR) {
    ++library_loads;
    library_data_segment = GetCurrentDataSegment();
    return dataSeg != 0;
}
int PASCAL test_wep(int) { return ++library_unloads; }
int exported_twice(int x) { return 2 * x; }
// Returning 0 makes the load fail, and the module must not stay registered as loaded.
int PASCAL failing_lib_main(HINSTANCE, WORD, WORD, LPSTR) { return 0; }

// Both exports lead to the same function, but ordinal 9 has no name and can be reached only by its
// number.
const kxhost::ImageRegistration test_library{kxhost::ModuleImage{
    .name = "TESTLIB",
    .kind = kxhost::ModuleKind::library,
    .lib_main = &test_lib_main,
    .wep = &test_wep,
    .exports = {{7, "TWICE", reinterpret_cast<FARPROC>(&exported_twice)},
                {9, nullptr, reinterpret_cast<FARPROC>(&exported_twice)}},
}};
const kxhost::ImageRegistration failing_library{
    kxhost::ModuleImage{.name = "BADLIB", .kind = kxhost::ModuleKind::library, .lib_main = &failing_lib_main}};

TEST_F(SessionTest, LibrariesLoadOnceAndUnloadWithTheirLastUser) {
    library_loads = library_unloads = 0;
    HINSTANCE first = LoadLibrary("C:\\WINDOWS\\SYSTEM\\TESTLIB.DLL");
    ASSERT_GE(first.value(), 32);
    // Path, extension and letter case do not matter: this finds the module already loaded and only
    // raises its usage to 2.
    HINSTANCE second = LoadLibrary("testlib");
    EXPECT_EQ(first, second);
    EXPECT_EQ(library_loads, 1);
    EXPECT_EQ(library_data_segment, first.value()) << "the entry runs with the library's data segment";
    EXPECT_EQ(GetModuleHandle("TESTLIB"), first);
    EXPECT_EQ(GetModuleUsage(first), 2);

    using Twice = int (*)(int);
    // GetProcAddress returns a generic pointer, which has to be cast to the function's real
    // signature before it is called.
    auto by_name = reinterpret_cast<Twice>(GetProcAddress(first, "Twice"));
    auto by_ordinal = reinterpret_cast<Twice>(GetProcAddress(first, MAKEINTRESOURCE(9)));
    ASSERT_NE(by_name, nullptr);
    ASSERT_NE(by_ordinal, nullptr);
    EXPECT_EQ(by_name(21), 42);
    EXPECT_EQ(GetProcAddress(first, MAKEINTRESOURCE(7)), reinterpret_cast<FARPROC>(by_name));
    EXPECT_EQ(GetProcAddress(first, "MISSING"), nullptr);
    EXPECT_EQ(GetProcAddress(first, MAKEINTRESOURCE(8)), nullptr);

    // Usage falls from 2 to 1, so the exit routine does not run until the second call brings it to
    // 0.
    FreeLibrary(first);
    EXPECT_EQ(library_unloads, 0);
    FreeLibrary(first);
    EXPECT_EQ(library_unloads, 1);
    EXPECT_FALSE(GetModuleHandle("TESTLIB"));
}

TEST_F(SessionTest, LoadLibraryFailuresAreErrorCodes) {
    EXPECT_EQ(LoadLibrary("NOSUCH.DLL").value(), ERROR_FILE_NOT_FOUND);
    EXPECT_LT(LoadLibrary("BADLIB.DLL").value(), 32) << "a library whose entry fails does not load";
    EXPECT_FALSE(GetModuleHandle("BADLIB"));
}

TEST_F(SessionTest, VersionIsWindows310UnlessSetOtherwise) {
    // The low byte is the major version and the high byte the minor one: 0x0A03 is 3.10 and 0x0003
    // is 3.0.
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03);
    session().set_windows_version(0x0003);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0003);
}

TEST_F(SessionTest, DataSegmentSwitchesAreRemembered) {
    WORD own = GetStackSegment();
    EXPECT_EQ(GetCurrentDataSegment(), own);
    EXPECT_EQ(SetCurrentDataSegment(0x1234), own);
    EXPECT_EQ(GetCurrentDataSegment(), 0x1234);
    EXPECT_EQ(GetStackSegment(), own);
    SetCurrentDataSegment(own);
}

TEST_F(SessionTest, VirtualClockMovesOnlyWhenAdvanced) {
    DWORD start = GetTickCount();
    SYSTEMTIME before;
    GetLocalTime(&before);
    // 61,500 milliseconds are one minute and 1.5 seconds, hence one more on both the minute and
    // the second.
    session().advance_clock(61'500);
    EXPECT_EQ(GetTickCount() - start, 61'500u);
    EXPECT_EQ(GetCurrentTime(), GetTickCount());
    SYSTEMTIME after;
    GetLocalTime(&after);
    EXPECT_EQ(after.wMinute, before.wMinute + 1);
    EXPECT_EQ(after.wSecond, (before.wSecond + 1) % 60);

    // The weekday is passed as 0, yet 2 is read back after midnight, so it is worked out from the
    // date.
    session().set_local_time({2026, 12, 0, 21, 23, 59, 59, 0});
    session().advance_clock(1000);
    SYSTEMTIME midnight;
    GetLocalTime(&midnight);
    EXPECT_EQ(midnight.wDay, 22);
    EXPECT_EQ(midnight.wHour, 0);
    EXPECT_EQ(midnight.wDayOfWeek, 2) << "22 December 2026 is a Tuesday";
}

TEST_F(SessionTest, ScreenSizeComesFromTheSession) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

TEST_F(SessionTest, MessageBoxesAnswerAsQueuedOrByTheirDefaultButton) {
    // MB_DEFBUTTON2 or 3 picks by position: the second of abort, retry and ignore is retry.
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},          {MB_YESNO, IDYES},           {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL, IDOK},    {MB_RETRYCANCEL, IDRETRY},   {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBox(HWND(), "text", "caption", c.style), c.answer) << c.style;

    // The default would be IDYES, so IDNO shows that the queued answer is preferred.
    session().queue_message_box_answers({IDNO});
    EXPECT_EQ(MessageBox(HWND(), "Abort?", nullptr, MB_YESNO), IDNO);
    const auto& last = session().message_boxes().back();
    // A null caption is recorded as "Error".
    EXPECT_EQ(last.caption, "Error");
    EXPECT_EQ(last.text, "Abort?");
    EXPECT_EQ(last.style, MB_YESNO);
    EXPECT_EQ(last.task, GetCurrentTask());
}

} // namespace
