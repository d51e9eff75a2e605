/*
 * Turns text into lines and converts between offsets and pixel positions, with no state beyond the
 * widths and tab stops in a TextMeasure. break_lines yields the Line records that line_of, x_of,
 * offset_at and with_soft_breaks then work on, so these must be made again whenever the text, the
 * width or the measure changes. Offsets count bytes from the start of the whole text, while x
 * starts at 0 on each line.
 */
#include "user/controls/edit_text.h"

#include <algorithm>

namespace kx::platform::edit {
namespace {

bool is_delimiter(std::string_view text, int i, WordBreakProc word_break) {
    // Any nonzero answer from the caller's procedure counts as a delimiter.
    if (word_break)
        return word_break(const_cast<LPSTR>(text.data()), i, static_cast<int>(text.size()),
                          wb_is_delimiter) != 0;
    char c = text[std::size_t(i)];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int size_of(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

// With every width 1, positions are simply character counts until a font is measured.
TextMeasure::TextMeasure() {
    widths_.fill(1);
}

// A step below 1 is raised to 1, since next_stop divides by it.
TextMeasure::TextMeasure(const std::array<int, 256>& widths, std::vector<int> stops, int default_step)
    : widths_(widths), stops_(std::move(stops)), default_step_(std::max(1, default_step)) {}

// A stop exactly at x is passed over, so a tab has some width. With stops 10 and 25 and a step of
// 8, x = 10 goes to 25 and x = 30 goes to 25 + (5 / 8 + 1) * 8 = 33.
int TextMeasure::next_stop(int x) const {
    for (int stop : stops_)
        if (stop > x)
            return stop;
    int base = stops_.empty() ? 0 : stops_.back();
    return base + ((x - base) / default_step_ + 1) * default_step_;
}

int TextMeasure::advance(std::string_view text, int x) const {
    for (char c : text)
        x = c == '\t' ? next_stop(x) : x + char_width(c);
    return x;
}

// At least one line comes back, even for empty text, and a text that ends in CR LF gets an empty
// last line. Callers index the result on the strength of that.
std::vector<Line> break_lines(std::string_view text, int wrap_width, const TextMeasure& measure,
                              WordBreakProc word_break) {
    std::vector<Line> lines;
    const int n = size_of(text);
    int pos = 0;
    for (;;) {
        auto found = text.find("\r\n", std::size_t(pos));
        bool hard = found != std::string_view::npos;
        int end = hard ? int(found) : n;
        int start = pos;
        while (wrap_width > 0 && start < end) {
            int x = 0, i = start, last_break = -1;
            for (; i < end; ++i) {
                int next_x = measure.advance(text.substr(std::size_t(i), 1), x);
                // The first character of a line is accepted even if it is too wide; otherwise a
                // narrow width would never let the loop advance.
                if (next_x > wrap_width && i > start)
                    break;
                x = next_x;
                if (is_delimiter(text, i, word_break))
                    last_break = i + 1;
            }
            if (i >= end)
                break;
            // With characters 1 wide and a width of 8, "hello world" overflows at i = 8 and is cut
            // after the blank, at 6. A delimiter that itself overflows stays on this line, and a
            // word with no break before i is cut at i.
            int cut = is_delimiter(text, i, word_break) ? i + 1 : last_break > start ? last_break : i;
            // Further blanks hang past the edge, so that the next line does not begin with them.
            while (cut < end && text[std::size_t(cut)] == ' ')
                ++cut;
            lines.push_back({start, cut - start, cut});
            start = cut;
        }
        lines.push_back({start, end - start, hard ? end + 2 : end});
        if (!hard)
            return lines;
        pos = end + 2;
    }
}

// An offset between CR and LF belongs to the line before them, since the next line starts only
// after both.
int line_of(const std::vector<Line>& lines, int offset) {
    auto after = std::upper_bound(lines.begin(), lines.end(), offset,
                                  [](int value, const Line& line) { return value < line.start; });
    return std::max(0, int(after - lines.begin()) - 1);
}

// An offset outside the line is moved to its nearer end. Measuring runs from the line's start
// because the width of a tab depends on where it begins.
int x_of(std::string_view text, const Line& line, int offset, const TextMeasure& measure) {
    int end = std::clamp(offset, line.start, line.start + line.length);
    return measure.advance(text.substr(std::size_t(line.start), std::size_t(end - line.start)));
}

int offset_at(std::string_view text, const Line& line, int x, const TextMeasure& measure) {
    int left = 0;
    for (int i = line.start; i < line.start + line.length; ++i) {
        int right = measure.advance(text.substr(std::size_t(i), 1), left);
        // The middle of a character divides it: for one from 0 to 7, x = 3 gives the offset before
        // it and x = 4 the one after.
        if (x < (left + right + 1) / 2)
            return i;
        left = right;
    }
    return line.start + line.length;
}

int previous_offset(std::string_view text, int offset) {
    if (offset >= 2 && text[std::size_t(offset) - 2] == '\r' && text[std::size_t(offset) - 1] == '\n')
        return offset - 2;
    return std::max(0, offset - 1);
}

int next_offset(std::string_view text, int offset) {
    const int n = size_of(text);
    if (offset + 1 < n && text[std::size_t(offset)] == '\r' && text[std::size_t(offset) + 1] == '\n')
        return offset + 2;
    return std::min(n, offset + 1);
}

// In "one two", offset 7 leads to 4 and offset 4 to 0: delimiters are skipped first, then the word
// before them.
int word_left(std::string_view text, int offset, WordBreakProc word_break) {
    if (word_break)
        return word_break(const_cast<LPSTR>(text.data()), offset, size_of(text), wb_left);
    int i = offset;
    while (i > 0 && is_delimiter(text, i - 1, nullptr))
        --i;
    while (i > 0 && !is_delimiter(text, i - 1, nullptr))
        --i;
    return i;
}

// In "one two", offset 0 leads to 4, past the word and the blanks behind it. An answer from the
// caller's procedure is held within the text.
int word_right(std::string_view text, int offset, WordBreakProc word_break) {
    const int n = size_of(text);
    if (word_break)
        return std::clamp(word_break(const_cast<LPSTR>(text.data()), offset, n, wb_right), 0, n);
    int i = offset;
    while (i < n && !is_delimiter(text, i, nullptr))
        ++i;
    while (i < n && is_delimiter(text, i, nullptr))
        ++i;
    return i;
}

// On a delimiter the answer is the whole run of them: offset 2 in "ab  cd" gives 2 to 4. The end
// of the text counts as part of a word, so the word that ends there is found.
std::pair<int, int> word_around(std::string_view text, int offset, WordBreakProc word_break) {
    const int n = size_of(text);
    offset = std::clamp(offset, 0, n);
    bool on_delimiter = offset < n && is_delimiter(text, offset, word_break);
    int start = offset, end = offset;
    while (start > 0 && is_delimiter(text, start - 1, word_break) == on_delimiter)
        --start;
    while (end < n && is_delimiter(text, end, word_break) == on_delimiter)
        ++end;
    return {start, end};
}

std::string with_soft_breaks(std::string_view text, const std::vector<Line>& lines) {
    std::string result;
    result.reserve(text.size() + lines.size() * 3);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        result.append(text.substr(std::size_t(l.start), std::size_t(l.next - l.start)));
        // A hard break leaves its CR LF between the line's end and next; where the two are equal
        // the break is soft. The last line has no break to mark.
        if (i + 1 < lines.size() && l.next == l.start + l.length)
            result.append("\r\r\n");
    }
    return result;
}

std::string without_soft_breaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\r\r\n") {
            i += 2;
            continue;
        }
        result.push_back(text[i]);
    }
    return result;
}

} // namespace kx::platform::edit
