// The edit controls' text logic on its own: line breaking, tab stops, offsets and positions,
// moves by characters and words, soft breaks.
#include "user/controls/edit_text.h"

#include <gtest/gtest.h>

namespace kx::platform::edit {
namespace {

// Every character one pixel wide except 'W' (3); stops as given, then every 8.
TextMeasure unit_measure(std::vector<int> stops = {}) {
    // With whole-pixel widths the expected positions can be counted by hand: "aWb" is 1 + 3 + 1 =
    // 5 wide. The array is indexed by character code.
    std::array<int, 256> widths;
    widths.fill(1);
    widths['W'] = 3;
    return TextMeasure(widths, std::move(stops), 8);
}

std::vector<std::string> texts_of(std::string_view text, const std::vector<Line>& lines) {
    // Compares what a line shows. The characters skipped between lines do not appear here, so a
    // test has to look at Line::next for those.
    std::vector<std::string> result;
    for (const Line& l : lines)
        result.emplace_back(text.substr(std::size_t(l.start), std::size_t(l.length)));
    return result;
}

TEST(EditTextTest, LinesBreakAtCrLfAndWrapAfterDelimiters) {
    // A width of 0 means no wrapping. At width 6, "aaa bb" would split a word, so the break goes
    // back to after the space. At 7, "aaa bbb" fits exactly and the space behind it hangs over the
    // edge.
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 0, {""}},
        {"ab\r\ncd", 0, {"ab", "cd"}},
        {"ab\r\n", 0, {"ab", ""}},
        {"a\nb\rc", 0, {"a\nb\rc"}}, // only CR LF breaks a line
        {"aaa bbb ccc", 6, {"aaa ", "bbb ", "ccc"}},
        {"aaa bbb ccc", 7, {"aaa bbb ", "ccc"}},
        {"aaa bbb", 3, {"aaa ", "bbb"}}, // the space that does not fit stays on its line
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"WWW", 5, {"W", "W", "W"}}, // at least one character a line
        {"aa  bb\r\ncc dd", 4, {"aa  ", "bb", "cc ", "dd"}},
        {"aaa bbb", 0, {"aaa bbb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts_of(c.text, break_lines(c.text, c.width, unit_measure())), c.lines) << c.text;
    // The lines are "ab" at 0, "cd " at 4 and "ef" at 7. The space is part of the second line, so
    // that one ends where the third begins.
    auto lines = break_lines("ab\r\ncd ef", 3, unit_measure());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].next, 4) << "a hard break skips CR LF";
    EXPECT_EQ(lines[1].next, 7) << "a soft break skips nothing";
    EXPECT_EQ(line_of(lines, 3), 0) << "between CR and LF";
    EXPECT_EQ(line_of(lines, 7), 2) << "at a soft break: the line after";
    EXPECT_EQ(line_of(lines, 9), 2);
}

TEST(EditTextTest, TabsGoToTheNextStop) {
    TextMeasure m = unit_measure({5, 12});
    EXPECT_EQ(m.advance("\t"), 5);
    // The result is the position reached, not the distance: a tab at 5 is already on a stop and
    // goes on to 12.
    EXPECT_EQ(m.advance("\t", 5), 12);
    EXPECT_EQ(m.advance("\t", 12), 20) << "past the last stop: every 8";
    // Two characters reach 2, the tab goes to 5 and the c ends at 6.
    EXPECT_EQ(m.advance("ab\tc"), 6);
    EXPECT_EQ(unit_measure().advance("abc\t"), 8);
}

TEST(EditTextTest, PositionsAndOffsetsMeetAtTheNearestBoundary) {
    std::string text = "aWb";
    Line line{0, 3, 3};
    TextMeasure m = unit_measure();
    EXPECT_EQ(x_of(text, line, 2, m), 4);
    EXPECT_EQ(x_of(text, line, 9, m), 5) << "beyond the line: its end";
    struct Case {
        // The boundaries lie at 0, 1, 4 and 5. Inside the W, x 2 is nearer to 1 and gives offset
        // 1, while x 3 is nearer to 4 and gives 2. Positions outside the line are held to its
        // ends.
        int x, offset;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {50, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(offset_at(text, line, c.x, m), c.offset) << "x " << c.x;
}

TEST(EditTextTest, MovesTreatCrLfAsOneAndWordsByDelimiters) {
    // "two" runs from 4 to 7, CR LF takes 7 and 8, and "three" runs from 9 to 14.
    std::string text = "one two\r\nthree";
    EXPECT_EQ(next_offset(text, 7), 9);
    EXPECT_EQ(previous_offset(text, 9), 7);
    EXPECT_EQ(previous_offset(text, 0), 0);
    EXPECT_EQ(next_offset(text, 14), 14);
    EXPECT_EQ(word_left(text, 6), 4);
    EXPECT_EQ(word_left(text, 4), 0);
    EXPECT_EQ(word_left(text, 9), 4);
    EXPECT_EQ(word_right(text, 0), 4);
    EXPECT_EQ(word_right(text, 4), 9);
    EXPECT_EQ(word_around(text, 5), std::make_pair(4, 7));
    EXPECT_EQ(word_around(text, 3), std::make_pair(3, 4)) << "on a space: the spaces";
    // A word-break callback that treats just the comma as a delimiter. The space at 1 then no
    // longer ends a word, so "a b" is taken as one, from 0 to 3.
    auto only_commas = [](LPSTR t, int i, int n, int action) -> int {
        if (action == wb_is_delimiter)
            return t[i] == ',';
        return action == wb_left ? 0 : n;
    };
    EXPECT_EQ(word_around("a b,c", 1, only_commas), std::make_pair(0, 3));
    EXPECT_EQ(word_right("a b,c", 1, only_commas), 5);
}

TEST(EditTextTest, SoftBreaksShowAsCrCrLfAndGoAgain) {
    std::string text = "aaa bbb\r\nc";
    // The lines are "aaa ", "bbb" and "c". Only the first ends in a soft break, so CR CR LF goes
    // in there, and the doubled CR is what tells it from the hard break.
    auto lines = break_lines(text, 4, unit_measure());
    std::string shown = with_soft_breaks(text, lines);
    EXPECT_EQ(shown, "aaa \r\r\nbbb\r\nc");
    EXPECT_EQ(without_soft_breaks(shown), text);
}

} // namespace
} // namespace kx::platform::edit
