// The text store's particular cases: lines around CR LF, moves between lines of other lengths,
// searches by case and by word, texts past 64 KB and edits that would pass the block's limits.
#include "session_fixture.h"

#include <kx/extra/edit/kxtext.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using TextTest = kxtest::CoreTest;

// A text of exactly the given characters (the constructor's text would bring its terminator).
KxText Text(const std::string& s) {
    // The length is passed explicitly, so no NUL becomes part of the text: Text("abc") has a
    // length of 3, and so has KxText("ab") with its terminator. The last argument, 1, inserts; 0
    // writes over what is there.
    KxText text;
    text.SetText(s.data(), 0, static_cast<std::uint32_t>(s.size()), 1);
    return text;
}

TEST_F(TextTest, AGivenTextBringsItsTerminator) {
    KxText text("ab");
    EXPECT_EQ(text.GetLen(KX_FMT_DEFAULT), 3u);
    EXPECT_EQ(text.GetType(), KX_TYPE_TEXT);
    for (const KxFormat& format : {KX_FMT_TEXT, KX_FMT_DEFAULT, KX_FMT_FILE, KX_FMT_LISTBOX})
        EXPECT_TRUE(text.IsRenderable(format)) << format.GetID();
    EXPECT_FALSE(text.IsRenderable(KX_FMT_BITMAP));
    // Dup hands over an object of the base type that the caller owns; the cast shows that the copy
    // is still a KxText.
    std::unique_ptr<KxRenderableData> copy(text.Dup());
    EXPECT_NE(dynamic_cast<KxText*>(copy.get()), nullptr);
}

TEST_F(TextTest, LineQuestionsAroundLineBreaks) {
    KxText text = Text("first line\r\nabc\r\nlast");
    std::uint32_t start = 0;
    unsigned short length = 0;
    // "first line" takes offsets 0 to 9 with its CR at 10 and LF at 11, "abc" starts at 12, "last"
    // at 17, and the text ends at 21. The length leaves the line break out.
    ASSERT_EQ(text.GetLineStartLen(11, start, length), 1) << "between the CR and the LF";
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(length, 10);
    // The column is kept where the other line is long enough and cut to its length otherwise: 12 +
    // 3 = 15 going down, but 14 is column 2 of "abc" and goes up to offset 2.
    EXPECT_EQ(text.GetLineRelOfs(10, 1), 15u) << "column 10 of the first line, down to the end of abc";
    EXPECT_EQ(text.GetLineRelOfs(19, 1), 21u) << "down from the last line: the end of the text";
    EXPECT_EQ(text.GetLineRelOfs(14, -1), 2u);
    EXPECT_EQ(text.GetLineRelOfs(3, -1), 3u) << "up from the first line stays on it";
    EXPECT_EQ(text.GetLineOfs(2), 17u);
    EXPECT_EQ(text.GetLineOfs(3), KX_TEXT_NO_LINE);
    char line[8];
    // The count leaves out the terminator, so a buffer of 8 takes at most 7 characters.
    EXPECT_EQ(text.GetTextLine(1, line, 7), 5);
    EXPECT_STREQ(line, "abc\r\n");
    EXPECT_EQ(text.GetTextLine(1, line, 2), 2);
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(text.GetTextLine(5, line, 7), 0);
    EXPECT_STREQ(line, "");

    // Line breaks are what is counted, so the "b" after the only break adds nothing.
    EXPECT_EQ(Text("a\r\nb").GetNumLines(0, 4), 1u);
    EXPECT_EQ(KxText().GetNumLines(0, 10), 0u);
    EXPECT_EQ(KxText().GetLineOfs(0), KX_TEXT_NO_LINE);
    EXPECT_EQ(KxText().GetLineRelOfs(0, 3), 0u);
}

TEST_F(TextTest, SearchesByCaseAndByWord) {
    KxText text = Text("xAB cab1 ab.");
    struct Case {
        const char* pattern;
        std::uint32_t start;
        int matchCase;
        int wholeWord;
        int found;
        std::uint32_t at;
    };
    for (const Case& c : {
             // The candidates stand at 1, 5 and 9. Matching case rules out 1; whole words rule out
             // 1 for the "x" before it and 5 for the "c" and "1" around it.
             Case{"ab", 0, 0, 0, 1, 1},
             Case{"ab", 0, 1, 0, 1, 5},
             Case{"ab", 0, 0, 1, 1, 9},
             Case{"ab", 10, 0, 0, 0, 10},
             Case{"ab.", 9, 1, 1, 1, 9},
             Case{"ab.x", 9, 0, 0, 0, 9},
             Case{"", 0, 0, 0, 0, 0},
             Case{"x", 12, 0, 0, 0, 12},
         }) {
        // Search writes the place it found into its argument and leaves it alone on failure, so
        // each case works on a copy.
        std::uint32_t start = c.start;
        EXPECT_EQ(text.Search(c.pattern, start, c.matchCase, c.wholeWord), c.found) << c.pattern;
        EXPECT_EQ(start, c.at) << c.pattern;
    }
    std::uint32_t start = 0;
    EXPECT_EQ(KxText().Search("a", start, 0, 0), 0);
}

TEST_F(TextTest, TextsPastSixtyFourKilobytes) {
    std::string s;
    while (s.size() < 70000)
        s += "line of text " + std::to_string(s.size()) + "\r\n";
    // The six letters fill offsets 65530 to 65535, the last ones below 64 KB.
    s.replace(65530, 6, "NEEDLE");
    KxText text = Text(s);
    std::uint32_t start = 100;
    ASSERT_EQ(text.Search("needle", start, 0, 0), 1);
    EXPECT_EQ(start, 65530u);
    // The expected count comes from the string after the replacement, so it holds even where a
    // line break was overwritten.
    EXPECT_EQ(text.GetNumLines(0, 0xFFFFFFFF),
              static_cast<std::uint32_t>(std::count(s.begin(), s.end(), '\n')));
    EXPECT_EQ(text.DeleteText(0, 60000), 60000u);
    // The remaining length is rounded down to 512 and 1024 is added: 10010 characters left would
    // give 9728 + 1024 = 10752.
    EXPECT_EQ(text.GetBufLen(), (s.size() - 60000) / 512 * 512 + 1024);
}

TEST_F(TextTest, EditsPastTheBlocksLimitsFailAndLeaveTheText) {
    KxText text = Text("abc");
    const char byte = 'x';
    // In 32 bits 3 + 0xFFFFFFFF wraps to 2, which would look like a small block. The source is a
    // single character, so the call has to fail before it copies.
    EXPECT_EQ(text.SetText(&byte, 3, 0xFFFFFFFF, 1), 0u) << "a length past 32 bits";
    EXPECT_EQ(text.SetText(&byte, 0, 0xFFFFFF00, 0), 0u) << "a block larger than far memory gives";
    EXPECT_EQ(text.SetText(&byte, 4, 1, 1), 0u) << "past the end";
    EXPECT_EQ(text.GetLen(KX_FMT_DEFAULT), 3u);
    char copy[4];
    EXPECT_EQ(text.GetText(copy, 0, 3), 3u);
    EXPECT_STREQ(copy, "abc");
    // Reading at the very end copies nothing but still terminates the buffer.
    EXPECT_EQ(text.GetText(copy, 3, 3), 0u);
    EXPECT_STREQ(copy, "");
}

} // namespace
