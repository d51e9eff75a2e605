// Modules: names from string 3401, dumps, the library's own module and client count.
#include "session_fixture.h"

#include <kxcore.h>

namespace {

// Defined at namespace scope, so both images are registered before a test asks LoadLibrary for
// them by name.
const kxhost::ImageRegistration long_library{
    kxhost::ModuleImage{.name = "LONGLIB", .kind = kxhost::ModuleKind::library}};
const kxhost::ImageRegistration nameless_library{
    kxhost::ModuleImage{.name = "NONAME", .kind = kxhost::ModuleKind::library}};

using ModuleTest = kxtest::CoreTest;

TEST_F(ModuleTest, NameComesFromString3401CutTo14OrDefaults) {
    HINSTANCE longlib = LoadLibrary("LONGLIB");
    HINSTANCE noname = LoadLibrary("NONAME");
    // In the 16-bit API, values below 32 are error codes rather than handles, so the test stops
    // here instead of building modules on them.
    ASSERT_GE(longlib.value(), 32);
    ASSERT_GE(noname.value(), 32);
    KxModule named(longlib.value(), "args", 0x1234);
    KxModule unnamed(noname.value(), nullptr, 0x1234);
    // The expected name is the 14 letters from A to N. The library without a name falls back to
    // the class name, and a null command line reads as an empty string.
    EXPECT_STREQ(named.GetName(), "ABCDEFGHIJKLMN");
    EXPECT_STREQ(unnamed.GetName(), "KxModule");
    EXPECT_STREQ(unnamed.GetCmdLine(), "");
    EXPECT_EQ(named.GetDevFlags(), 2);
    EXPECT_EQ(named.GetType(), KX_TYPE_MODULE);
    FreeLibrary(longlib);
    FreeLibrary(noname);
}

TEST_F(ModuleTest, CommandLineKeeps256Characters) {
    // 300 characters go in and the first 256 must come back; the rest is dropped without an error.
    std::string long_line(300, 'c');
    KxModule module(session().host_instance().value(), long_line.c_str(), 0);
    EXPECT_EQ(std::string(module.GetCmdLine()), std::string(256, 'c'));
}

TEST_F(ModuleTest, DisplayShowsTheMembers) {
    KxModule module(GetModuleHandle("KXCORE").value(), "x", 0x00AB);
    module.Display("m: ");
    char expected[128];
    // The handle differs between runs, so the expected text is formatted with the actual one.
    // Numbers appear as four hexadecimal digits: 0x00AB becomes 00AB.
    std::snprintf(expected, sizeof expected,
                  "m: wDataSeg=00AB,\nhHandle=%04X,\ncaCmdLine=[x],\ncaName=KXCORE,\nwFlags=0000",
                  module.GetHandle());
    const auto& box = session().message_boxes().back();
    EXPECT_EQ(box.caption, "KxModule");
    EXPECT_EQ(box.text, expected);
}

TEST_F(ModuleTest, TheLibraryKeepsItsOwnModule) {
    KxModule* own = KxGetDLLModule1();
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->GetName(), "KXCORE");
    EXPECT_EQ(own->GetHandle(), GetModuleHandle("KXCORE").value());
    // For the library's own module, data segment and handle are the same value.
    EXPECT_EQ(own->GetDataSeg(), own->GetHandle());
}

TEST_F(ModuleTest, ClientCountNeverGoesBelowZero) {
    // The count is shared library state. A decrement at 0 stays at 0; two increments and a
    // decrement give 1; two more decrements stop at 0 again, which is also what later tests find.
    VexDecDLLRefCnt();
    EXPECT_EQ(KxLibraryState().wRefCnt, 0);
    VexIncDLLRefCnt();
    VexIncDLLRefCnt();
    VexDecDLLRefCnt();
    EXPECT_EQ(KxLibraryState().wRefCnt, 1);
    VexDecDLLRefCnt();
    VexDecDLLRefCnt();
    EXPECT_EQ(KxLibraryState().wRefCnt, 0);
}

TEST_F(ModuleTest, DataSegmentFunctions) {
    unsigned short own = _KxGetSS();
    EXPECT_EQ(_KxGetDS(), own);
    // The setters return the previous value: this call gives back the original segment, and
    // _KxSetDSFromSS returns 0x2222 while restoring it, so the change does not outlast the test.
    EXPECT_EQ(_KxSetDS(0x2222), own);
    EXPECT_EQ(_KxGetDS(), 0x2222);
    EXPECT_EQ(_KxSetDSFromSS(), 0x2222);
    EXPECT_EQ(_KxGetDS(), own);
}

TEST_F(ModuleTest, LibraryExportsItsEntryPointsByName) {
    HINSTANCE core = GetModuleHandle("KXCORE");
    // Looking a function up by name must give the same address as the one linked into the test.
    EXPECT_EQ(GetProcAddress(core, "VexIncDLLRefCnt"), reinterpret_cast<FARPROC>(&VexIncDLLRefCnt));
    EXPECT_EQ(GetProcAddress(core, "_KxSetDSFromSS"), reinterpret_cast<FARPROC>(&_KxSetDSFromSS));
}

} // namespace
