// Defines, includes, conditionals and comments, as resource scripts use them.
#include "rc_fixture.h"

namespace kxtest {
namespace {

using PreprocessorTest = RcTest;

// Scripts that lean on the preprocessor are compiled, and the numbers or strings that survive show
// which text was kept and how macros were evaluated. This helper walks the length-prefixed slots
// of every string block and skips empty ones, so its result follows string ids, not script order.
// Tests of conditionals and includes compare that list, while the others read dialog fields or
// RCDATA words. A branch taken wrongly shows up as an extra, missing or different string.
std::vector<std::string> string_table(const std::vector<Resource>& resources) {
    std::vector<std::string> strings;
    for (const Resource& r : resources)
        if (r.type == "#6")
            for (std::size_t at = 0; at < r.data.size(); at += 1u + r.data[at])
                if (r.data[at])
                    strings.emplace_back(r.data.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                         r.data.begin() + static_cast<std::ptrdiff_t>(at) + 1 + r.data[at]);
    return strings;
}

TEST_F(PreprocessorTest, DefinesEvaluateIntegerExpressions) {
    auto dialog = single(R"(#define BASE 100
#define NEXT (BASE + 1) // a comment
#define FLAGS WS_CHILD | WS_VISIBLE
#define MASK ~(0x0F - 1) & 0xFF
#define NEG -5
/* a block
   comment */
BASE DIALOG 0, 0, 1, 1 STYLE FLAGS
BEGIN
    CONTROL "", NEXT, "c", MASK, NEG, 0x10 | 1, 2 * 3 + 1, (8 / 3) << 2
END
)",
                         "#5");
    // The macro is expanded in the name position too, giving an ordinal and not a resource called
    // BASE.
    EXPECT_EQ(dialog.name, "#100");
    // The style is little-endian, so byte 3 is its top byte: WS_CHILD 0x40 | WS_VISIBLE 0x10.
    EXPECT_EQ(dialog.data[3], 0x50);
    // The item starts at 16, after 13 fixed bytes and three empty strings, and its rectangle, id
    // and style take 14 bytes. The values follow C precedence: ~(0x0F - 1) & 0xFF is 0xF1, 2 * 3 +
    // 1 is 7, and (8 / 3) << 2 is 8 because the division drops the remainder.
    Bytes item(dialog.data.begin() + 16, dialog.data.begin() + 30);
    EXPECT_EQ(hex(item),
              hex(Expect().word(0xFFFB).word(0x11).word(7).word(8).word(101).dword(0x500000F1).bytes));
}

TEST_F(PreprocessorTest, HeadersContributeOnlyTheirDefines) {
    // The quote inside a character constant must not open a string that swallows the #define lines
    // after it.
    files.files["/inc/ids.h"] = R"(#pragma once
#include "more.h"
#define IDS_FIRST 10
struct Ignored { int x = '"'; };   // C declarations are skipped
extern "C" int also_ignored(void);
#define IDS_SECOND (IDS_FIRST + OFFSET)
)";
    files.files["/inc/more.h"] = "#define OFFSET 5\nenum { A, B };\n";
    files.files["/src/dialogs.dlg"] = "STRINGTABLE BEGIN IDS_SECOND, \"second\" END\n";
    auto strings =
        string_table(compile("#include <windows.h>\n#include \"ids.h\"\n#include \"ids.h\"\n"
                             "#include \"dialogs.dlg\"\nSTRINGTABLE BEGIN IDS_FIRST \"first\" END\n"));
    // IDS_SECOND is 10 + 5 = 15, in the same block as 10, so id order puts "first" ahead although
    // the script gives it last. The .dlg file, unlike the headers, adds its statements to the
    // script.
    EXPECT_EQ(strings, (std::vector<std::string>{"first", "second"}));
    // Files are listed in the order they are first read, and ids.h only once despite two includes.
    // windows.h is accepted without a file and is no dependency.
    EXPECT_EQ(dependencies,
              (std::vector<std::string>{"/src/test.rc", "/inc/ids.h", "/inc/more.h", "/src/dialogs.dlg"}));
}

TEST_F(PreprocessorTest, ConditionalsChooseTheTextThatCounts) {
    auto strings = string_table(compile(R"(#define ON 1
#define LEVEL 3
STRINGTABLE BEGIN
#ifdef ON
    1 "ifdef"
#else
    1 "wrong"
#endif
#ifndef OFF
    2 "ifndef"
#endif
#if LEVEL > 4
    3 "wrong"
#elif defined(ON) && LEVEL == 3 && !defined OFF
    3 "elif"
#else
    3 "wrong"
#endif
#if 0
#  if 1
    4 "nested wrong"
#  else
    4 "nested wrong"
#  endif
#  error not reached
#elif UNDEFINED_IS_ZERO
    4 "wrong"
#else
    4 "else"
#endif
#undef ON
#ifdef ON
    5 "wrong"
#endif
END
)"));
    // Id 5 has no entry because ON is undefined again by then. The #error passes unnoticed since
    // it stands in a skipped group.
    EXPECT_EQ(strings, (std::vector<std::string>{"ifdef", "ifndef", "elif", "else"}));
}

TEST_F(PreprocessorTest, IncludeGuardsTakeAFileInOnce) {
    // Guarded headers that each include the next twice: taken in once each, not 2^22 times.
    for (int i = 0; i < 22; ++i) {
        std::string guard = "G" + std::to_string(i);
        std::string next = "#include \"g" + std::to_string(i + 1) + ".h\"\n";
        files.files["/inc/g" + std::to_string(i) + ".h"] =
            "#ifndef " + guard + "\n#define " + guard + "\n" + next + next + "#endif\n";
    }
    // This last header has no guard and g21.h names it twice, so an identical second definition of
    // LEAF must be accepted.
    files.files["/inc/g22.h"] = "#define LEAF 7\n";
    EXPECT_EQ(string_table(compile("#include <g0.h>\nSTRINGTABLE BEGIN LEAF \"leaf\" END\n")),
              std::vector<std::string>{"leaf"});

    // Text after the #endif is no guard; a guard whose macro went away lets the file in again.
    files.files["/src/part.dlg"] = "#ifndef SKIP\n, 1\n#endif\n, 2\n";
    files.files["/src/guarded.dlg"] = "#ifndef G\n#define G\n, 3\n#endif\n";
    Resource data = single(
        "1 RCDATA BEGIN 0\n#include \"part.dlg\"\n#define SKIP\n#include \"part.dlg\"\n"
        "#include \"guarded.dlg\"\n#include \"guarded.dlg\"\n#undef G\n#include \"guarded.dlg\"\nEND\n",
        "#10");
    // The first part.dlg gives 1 and 2, and the second, with SKIP defined, only 2. guarded.dlg
    // gives 3, then nothing, then 3 again once G is undefined.
    EXPECT_EQ(hex(data.data), hex(Expect().word(0).word(1).word(2).word(2).word(3).word(3).bytes));
}

TEST_F(PreprocessorTest, KeywordsIgnoreCaseAndBracesStandForBeginEnd) {
    auto strings =
        string_table(compile("stringtable discardable { 1, \"a\" }\nStringTable Begin 2 \"b\" End\n"));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace kxtest
