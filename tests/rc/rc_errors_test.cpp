// Every bad script fails with "file:line: message", at the line that is wrong.
#include "rc_fixture.h"

namespace kxtest {
namespace {

using ErrorTest = RcTest;

// Each script is compiled by itself as /src/test.rc and must fail; one that compiles is reported
// by error_of.
TEST_F(ErrorTest, BadScriptsNameFileAndLine) {
    struct Case {
        // A std::string rather than a pointer, because some scripts are put together at run time,
        // such as the one with 300 nested parentheses.
        std::string script;
        std::string error; // the start of the message
    };
    const Case cases[] = {
        {"STRINGTABLE BEGIN\n1 \"open\nEND", "/src/test.rc:2: unterminated string"},
        {"STRINGTABLE BEGIN 1 \"a\"\n", "/src/test.rc:2: expected a string id, found the end of the file"},
        {"\n\n1 DIALOG 0, 0, 1, 1 BEGIN\n  LTEXT \"a\", IDC_MISSING, 0, 0, 1, 1\nEND",
         "/src/test.rc:4: undefined symbol 'IDC_MISSING'"},
        {"1 VERSIONINFO BEGIN END", "/src/test.rc:1: unknown resource type, found 'VERSIONINFO'"},
        {"1 DIALOG 0, 0, 1, 1 BEGIN BUTTONX END", "/src/test.rc:1: expected a control statement or END"},
        {"1 DIALOG 0, 0, 1, 1 STYLE DS_SETFONT BEGIN END",
         "/src/test.rc:1: DS_SETFONT needs a FONT statement"},
        {"1 DIALOG 0, 0, 70000, 1 BEGIN END", "/src/test.rc:1: width 70000 does not fit in 16 bits"},
        {"1 DIALOG 0, 0, 1, 1 BEGIN CONTROL \"\", 1, 5, 0, 0, 0, 1, 1 END",
         "/src/test.rc:1: expected a control class"},
        {"1 MENU BEGIN END", "/src/test.rc:1: a menu needs at least one item"},
        {"1 MENU BEGIN\nPOPUP \"a\" BEGIN\nEND\nEND", "/src/test.rc:2: a menu needs at least one item"},
        {"1 MENU BEGIN MENUITEM \"a\", 1, BOLD END", "/src/test.rc:1: expected a menu option"},
        {"1 ACCELERATORS BEGIN \"ab\", 1 END", "/src/test.rc:1: an accelerator key is one character"},
        {"1 ACCELERATORS BEGIN \"^1\", 1 END",
         "/src/test.rc:1: an accelerator key is one character, or ^ and a letter"},
        {"1 ACCELERATORS BEGIN \"^A\", 1, VIRTKEY END", "/src/test.rc:1: a ^ key cannot be VIRTKEY"},
        {"1 ACCELERATORS BEGIN END", "/src/test.rc:1: an accelerator table needs at least one entry"},
        {"1 RCDATA BEGIN 70000 END", "/src/test.rc:1: 70000 does not fit in 16 (add L for 32) bits"},
        {"1 RCDATA BEGIN 1 / (2 - 2) END", "/src/test.rc:1: division by zero"},
        {"1 RCDATA BEGIN 0x1G END", "/src/test.rc:1: malformed number '0x1G'"},
        {"1 RCDATA BEGIN 'a' END", "/src/test.rc:1: character literals are not supported"},
        {"1 RCDATA BEGIN @ END", "/src/test.rc:1: unexpected character '@'"},
        {"\"#12\" RCDATA BEGIN 1 END", "/src/test.rc:1: resource names cannot begin with '#'"},
        {"1 RCDATA \"missing.bin\"", "/src/test.rc:1: cannot open file 'missing.bin'"},
        {"1 RCDATA BEGIN 1 END\n1 RCDATA BEGIN 2 END",
         "/src/test.rc:2: resource 1 of this type is already defined"},
        {"a RCDATA BEGIN 1 END\nA RCDATA BEGIN 2 END",
         "/src/test.rc:2: resource A of this type is already defined"},
        {"STRINGTABLE BEGIN 1 \"a\" END\nSTRINGTABLE BEGIN\n1 \"b\" END",
         "/src/test.rc:3: string 1 is already defined"},
        {"STRINGTABLE BEGIN 7 \"" + std::string(256, 'x') + "\" END",
         "/src/test.rc:1: string 7 is longer than 255 characters"},
        {"1 DIALOG 0, 0, 1, 1 CAPTION \"a\\0b\" BEGIN END",
         "/src/test.rc:1: the caption cannot hold a NUL character"},
        {"#include \"nowhere.h\"", "/src/test.rc:1: cannot open include file 'nowhere.h'"},
        {"#include nowhere.h", "/src/test.rc:1: #include expects \"file\" or <file>"},
        {"\n#if 1\n", "/src/test.rc:2: unterminated #if"},
        {"#else", "/src/test.rc:1: #else without #if"},
        {"#if 1\n#else\n#else\n#endif", "/src/test.rc:3: #else after #else"},
        {"#if\n#endif", "/src/test.rc:1: #if needs an expression"},
        {"#if 1 2\n#endif", "/src/test.rc:1: unexpected text after the expression of #if"},
        {"#error stop here", "/src/test.rc:1: #error stop here"},
        {"#frobnicate", "/src/test.rc:1: unknown directive #frobnicate"},
        {"#define F(x) x\n1 RCDATA BEGIN F(1) END",
         "/src/test.rc:2: function-like macro 'F' is not supported"},
        {"#define LOOP LOOP + 1\n1 RCDATA BEGIN LOOP END", "/src/test.rc:2: undefined symbol 'LOOP'"},
        {"#define", "/src/test.rc:1: #define needs a name"},
        {"1 RCDATA BEGIN " + std::string(300, '(') + "1" + std::string(300, ')') + " END",
         "/src/test.rc:1: expression nested too deeply"},
    };
    // Only the start of the message is compared, so a case may leave out its tail. A message
    // shorter than expected still fails, since substr then returns all of it.
    for (const Case& c : cases)
        EXPECT_EQ(error_of(c.script).substr(0, c.error.size()), c.error) << c.script;
}

TEST_F(ErrorTest, ErrorsInIncludedFilesNameThatFile) {
    // The comma after "x" is missing on the fourth line. The file is found through the include
    // folder /inc, which the fixture passes to the compiler.
    files.files["/inc/dialog.dlg"] = "\n1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"x\" 1, 0, 0, 1, 1\nEND\n";
    EXPECT_EQ(error_of("#include \"dialog.dlg\"\n"), "/inc/dialog.dlg:4: expected ',', found '1'");
    files.files["/inc/bad.h"] = "#define A 1\n#if\n";
    EXPECT_EQ(error_of("\n#include <bad.h>\n"), "/inc/bad.h:2: #if needs an expression");
}

TEST_F(ErrorTest, RunawayInputStopsWithAnError) {
    // The file includes itself without end, so only a depth limit can stop it.
    files.files["/src/self.rc"] = "#include \"self.rc\"\n";
    // The text is searched for anywhere, which leaves open the file and line reported at the depth
    // limit.
    EXPECT_NE(error_of("#include \"self.rc\"").find("#include nested too deeply"), std::string::npos);
    std::string doubling = "#define M0 1\n";
    // Each macro is the previous one twice: M1 gives "1 1", M2 four ones, and M24 would give 2^24,
    // about 16.8 million. No macro refers to itself, so the guard against recursion does not help
    // and the size of the expansion has to be limited.
    for (int i = 1; i <= 24; ++i)
        doubling += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " M" +
                    std::to_string(i - 1) + "\n";
    EXPECT_NE(error_of(doubling + "1 RCDATA BEGIN M24 END").find("macro expansion is too large"),
              std::string::npos);
    std::string items;
    // 256 controls are one more than a dialog can hold.
    for (int i = 0; i < 256; ++i)
        items += "LTEXT \"\", 1, 0, 0, 1, 1\n";
    EXPECT_EQ(error_of("1 DIALOG 0, 0, 1, 1 BEGIN\n" + items + "END"),
              "/src/test.rc:1: a dialog holds at most 255 controls");
}

} // namespace
} // namespace kxtest
