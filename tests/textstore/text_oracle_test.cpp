// The text store against a std::string that goes through the same edits: contents, line counts,
// line starts and lengths, vertical moves, lines copied out and searches after every step.
#include "session_fixture.h"

#include <kx/extra/edit/kxtext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using TextOracleTest = kxtest::CoreTest;

// The line questions answered by their definitions, on a std::string.
struct Oracle {
    // The test edits this string directly, in step with the text store.
    std::string s;

    std::uint32_t Len() const { return static_cast<std::uint32_t>(s.size()); }

    std::uint32_t Start(std::uint32_t o) const {
        // The search begins before o, so an LF at o still belongs to the line it ends. In "ab CR
        // LF cd" offset 3 gives 0 and offset 4 gives 4. Offset 0 is handled apart because o - 1
        // would wrap round.
        const auto lf = o == 0 ? std::string::npos : s.rfind('\n', o - 1);
        return lf == std::string::npos ? 0 : static_cast<std::uint32_t>(lf + 1);
    }
    std::uint32_t NextCR(std::uint32_t o) const {
        const auto cr = s.find('\r', o);
        return cr == std::string::npos ? Len() : static_cast<std::uint32_t>(cr);
    }
    // Counts the LFs from `from` up to but not including `to`. Ends beyond the text are cut back,
    // and a reversed range gives 0 before std::count could see it.
    std::uint32_t NumLines(std::uint32_t from, std::uint32_t to) const {
        if (from >= Len())
            return 0;
        to = std::min(to, Len());
        return to <= from ? 0
                          : static_cast<std::uint32_t>(std::count(s.begin() + from, s.begin() + to, '\n'));
    }
    std::uint32_t LineOfs(std::uint32_t line) const {
        std::size_t at = 0;
        for (std::uint32_t n = 0; n < line; ++n) {
            at = s.find('\n', at);
            if (at == std::string::npos)
                return KX_TEXT_NO_LINE;
            ++at;
        }
        return static_cast<std::uint32_t>(at);
    }
    std::uint32_t LineLen(std::uint32_t o) const {
        const std::uint32_t start = Start(o);
        std::uint32_t end;
        // An LF is taken to follow a CR, so the line ends one character earlier: in "ab CR LF"
        // offset 3 gives length 2, as offsets 0 and 2 do.
        if (o < Len() && s[o] == '\n')
            end = o > start ? o - 1 : start; // a stray LF ends an empty line
        else if (o == Len() || s[o] == '\r')
            end = o;
        else
            end = NextCR(o);
        return end - start;
    }
    std::uint32_t RelOfs(std::uint32_t o, int n) const {
        if (o == 0 && n <= 0)
            return 0;
        std::uint32_t line = Start(o);
        const std::uint32_t column = o - line;
        for (; n < 0 && line > 0; ++n)
            line = Start(line >= 2 ? line - 2 : 0);
        for (; n > 0 && line < Len(); --n) {
            line = NextCR(line);
            // Steps over CR and LF together, without looking at what follows the CR, and stays
            // within the text. When no CR is left, the line becomes the text's end and the loop
            // stops.
            if (line < Len())
                line = std::min(line + 2, Len());
        }
        std::uint32_t at = line;
        // The column is kept where the new line is long enough and cut at its CR otherwise. In
        // "abc CR LF d CR LF", one line down from offset 2 gives 6, not 7.
        while (at - line < column && at < Len() && s[at] != '\r')
            ++at;
        return at;
    }
    std::string TextLine(std::uint32_t line, std::uint32_t max) const {
        const std::uint32_t start = LineOfs(line);
        if (start == KX_TEXT_NO_LINE || start >= Len())
            return "";
        const auto lf = s.find('\n', start);
        const std::size_t end = lf == std::string::npos ? s.size() : lf + 1;
        return s.substr(start, std::min<std::size_t>(end - start, max));
    }
    // Moves start to the first match at or after it, and leaves it alone when there is none. An
    // empty pattern never matches.
    bool Search(const std::string& pattern, std::uint32_t& start, bool matchCase, bool wholeWord) const {
        const auto fold = [&](char c) { return matchCase ? c : static_cast<char>(std::toupper(c)); };
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        for (std::size_t p = start; !pattern.empty() && p + pattern.size() <= s.size(); ++p) {
            bool same = true;
            for (std::size_t i = 0; i < pattern.size() && same; ++i)
                same = fold(s[p + i]) == fold(pattern[i]);
            if (!same)
                continue;
            // Only the characters on either side of the match are looked at, and the text's ends
            // count as boundaries. The whole word "ab" is found in "ab c1" but not in "abc1".
            if (wholeWord &&
                ((p > 0 && word(s[p - 1])) || (p + pattern.size() < s.size() && word(s[p + pattern.size()]))))
                continue;
            start = static_cast<std::uint32_t>(p);
            return true;
        }
        return false;
    }
};

std::string Contents(const KxText& text) {
    // A text without a block counts as empty and is not asked for its length. The cast is there
    // because GetLen is not const.
    std::string contents(text.GetBlock() ? const_cast<KxText&>(text).GetLen(KX_FMT_DEFAULT) : 0, '\0');
    if (!contents.empty())
        text.GetText(contents.data(), 0, static_cast<std::uint32_t>(contents.size()));
    return contents;
}

// The source of all random choices. One seeded generator feeds both the edits and the questions,
// so adding or dropping a draw anywhere changes everything that follows it.
class Edits {
public:
    explicit Edits(unsigned seed) : random_(seed) {}

    // Both ends are included, so Upto(len) can also give the position just after the last
    // character.
    std::uint32_t Upto(std::uint32_t most) {
        return std::uniform_int_distribution<std::uint32_t>(0, most)(random_);
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Characters and line breaks; a break is mostly CR LF, sometimes a stray CR or LF.
    std::string Piece(std::uint32_t most) {
        // CR LF stands here twice to make it twice as likely as a lone CR or a lone LF.
        static const std::vector<std::string> parts{"a",  "b",    "B",    "c1", " ",
                                                    "ab", "\r\n", "\r\n", "\r", "\n"};
        std::string piece;
        for (std::uint32_t n = Upto(most); n > 0; --n)
            piece += parts[Upto(static_cast<std::uint32_t>(parts.size() - 1))];
        return piece;
    }

private:
    std::mt19937 random_;
};

// Puts the same questions to the text store and the oracle, at random places as well as at the
// edges.
void ExpectSameAnswers(const KxText& text, const Oracle& oracle, Edits& edits, int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Fatal, since the other answers mean nothing once the contents differ.
    ASSERT_EQ(Contents(text), oracle.s);
    const std::uint32_t len = oracle.Len();
    const std::uint32_t lines = oracle.NumLines(0, len);
    EXPECT_EQ(text.GetNumLines(0, len), lines);
    // The range may begin or end beyond the text and may be reversed, so those cases are compared
    // too.
    const std::uint32_t from = edits.Upto(len + 1);
    const std::uint32_t to = edits.Upto(len + 2);
    EXPECT_EQ(text.GetNumLines(from, to), oracle.NumLines(from, to)) << from << ".." << to;
    for (std::uint32_t line : {0u, lines, lines + 1, edits.Upto(lines), edits.Upto(lines)})
        EXPECT_EQ(text.GetLineOfs(line), len ? oracle.LineOfs(line) : KX_TEXT_NO_LINE) << "line " << line;

    for (int probe = 0; probe < 4; ++probe) {
        // The first probe is at the text's end, the others anywhere.
        const std::uint32_t o = probe == 0 ? len : edits.Upto(len);
        std::uint32_t start = 0;
        unsigned short length = 0;
        EXPECT_EQ(text.GetLineStartLen(o, start, length), 1) << o;
        EXPECT_EQ(start, oracle.Start(o)) << o;
        EXPECT_EQ(length, oracle.LineLen(o)) << o;
        const int delta = edits.Between(-3, 3);
        EXPECT_EQ(text.GetLineRelOfs(o, delta), len ? oracle.RelOfs(o, delta) : 0) << o << " by " << delta;
    }
    // The sevens show that a refused offset still sets both results: the start to the text's
    // length and the length to 0.
    std::uint32_t start = 7;
    unsigned short length = 7;
    EXPECT_EQ(text.GetLineStartLen(len + 1, start, length), 0);
    EXPECT_EQ(start, len);
    EXPECT_EQ(length, 0);

    const auto line = static_cast<unsigned short>(edits.Upto(lines + 1));
    const auto max = static_cast<unsigned short>(edits.Upto(12));
    // One character more than max, for the terminator. The question marks would show if it were
    // not written.
    std::string copied(max + 1u, '?');
    const unsigned short count = text.GetTextLine(line, copied.data(), max);
    // Compares count + 1 characters, so the terminating zero is checked as well.
    EXPECT_EQ(copied.substr(0, count + 1u), oracle.TextLine(line, max) + '\0') << "line " << line;

    const std::string pattern = edits.Piece(2);
    const bool matchCase = edits.Upto(1);
    const bool wholeWord = edits.Upto(1);
    // Both searches begin at the same offset, so after a miss the two values must still be equal.
    std::uint32_t found = edits.Upto(len);
    std::uint32_t expected = found;
    const bool matched = oracle.Search(pattern, expected, matchCase, wholeWord);
    EXPECT_EQ(text.Search(pattern.c_str(), found, matchCase, wholeWord), matched ? 1 : 0) << pattern;
    EXPECT_EQ(found, expected) << pattern;
}

TEST_F(TextOracleTest, RandomEditsAgreeWithAString) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Edits edits(seed);
        KxText text;
        Oracle oracle;
        for (int step = 0; step < 1500; ++step) {
            const std::uint32_t len = oracle.Len();
            const std::uint32_t offset = edits.Upto(len);
            // Growing texts at first, to pass several block sizes, then mostly steady ones.
            const int kind = edits.Between(0, step < 500 ? 5 : 7);
            if (kind <= 2) {
                const std::string piece = edits.Piece(kind == 0 ? 200 : 6);
                const std::uint32_t n = static_cast<std::uint32_t>(piece.size());
                EXPECT_EQ(text.SetText(piece.data(), offset, n, 1), n);
                oracle.s.insert(offset, piece);
            } else if (kind == 3) {
                const std::string piece = edits.Piece(4);
                const std::uint32_t n = static_cast<std::uint32_t>(piece.size());
                EXPECT_EQ(text.SetText(piece.data(), offset, n, 0), n);
                // An overwrite that passes the end makes the text longer: "xyz" at offset 2 of
                // "abc" gives "abxyz".
                oracle.s.replace(offset, piece.size(), piece);
            } else if (kind == 4) {
                const std::uint32_t n = edits.Upto(8);
                std::string piece = edits.Piece(3);
                text.DeleteText(offset, n);
                text.SetText(piece.data(), offset, static_cast<std::uint32_t>(piece.size()), 1);
                // Deleting and then inserting at the same offset must equal one replacement.
                oracle.s.replace(offset, n, piece);
            } else {
                const std::uint32_t n = kind == 7 ? edits.Upto(900) : edits.Upto(10);
                // The count returned is what was really deleted: 10 characters asked for at offset
                // 8 of 10 give 2, and at the very end 0.
                EXPECT_EQ(text.DeleteText(offset, n), offset < len ? std::min(n, len - offset) : 0u);
                if (offset < len)
                    oracle.s.erase(offset, n);
            }
            ExpectSameAnswers(text, oracle, edits, step);
            // A fatal failure leaves only the helper, so the loop has to stop here itself.
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
