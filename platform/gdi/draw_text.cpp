// DrawText: formatted text in a rectangle, built on the text calls of the GDI.
#include "entry_points.h"

#include <win/gdi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One output line with its & prefixes already removed; the index counts characters of this
// stripped text, and -1 means no mark.
struct Line {
    std::string text;
    int underline = -1; // index of the character that an & prefix marks
};

// Measures and draws text with the font selected in the DC. width and draw step through tabs in
// the same way and have to stay alike, or alignment and underlines would no longer match the text.
class Layout {
public:
    Layout(HDC hdc, UINT format) : hdc_(hdc), format_(format) {
        GetTextMetrics(hdc, &tm_);
        // With DT_TABSTOP the second byte of the format holds the tab width in average characters.
        // A count of 0 is raised to 1, as the tab width is used as a divisor.
        int tab_chars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
        tab_ = std::max(1, tab_chars) * tm_.tmAveCharWidth;
    }

    const TEXTMETRIC& metrics() const { return tm_; }
    int line_height() const {
        return tm_.tmHeight + ((format_ & DT_EXTERNALLEADING) ? tm_.tmExternalLeading : 0);
    }
    bool tabs() const { return format_ & DT_EXPANDTABS; }

    // Adds up the pieces between tabs; the extra pass at i == length adds the last one. A tab
    // moves to the next stop even from a stop: with stops every 40, 35 goes to 40 and 40 goes to
    // 80.
    int width(const std::string& s, std::size_t length = std::string::npos) const {
        length = std::min(length, s.size());
        int x = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= length; ++i) {
            if (i == length || (tabs() && s[i] == '\t')) {
                x += extent(s.data() + start, int(i - start));
                if (i < length)
                    x = (x / tab_ + 1) * tab_;
                start = i + 1;
            }
        }
        return x;
    }

    // Tab stops are counted from the line's left edge, not from the DC's origin, so a centred line
    // keeps the width that was measured.
    void draw(const std::string& s, int x, int y) const {
        int left = x;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= s.size(); ++i) {
            if (i == s.size() || (tabs() && s[i] == '\t')) {
                TextOut(hdc_, x, y, s.data() + start, int(i - start));
                x += extent(s.data() + start, int(i - start));
                if (i < s.size())
                    x = left + ((x - left) / tab_ + 1) * tab_;
                start = i + 1;
            }
        }
    }

private:
    int extent(const char* s, int n) const { return n > 0 ? LOWORD(GetTextExtent(hdc_, s, n)) : 0; }

    HDC hdc_;
    UINT format_;
    TEXTMETRIC tm_{};
    int tab_ = 8;
};

// Removes & prefixes: "&x" marks x, "&&" is one &.
Line strip_prefixes(const std::string& s, bool prefixes) {
    // "&File" gives "File" with index 0, and "a&&b" gives "a&b" unmarked. With several marks the
    // last one counts, and an & at the very end stays as text.
    Line line;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (prefixes && s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&')
                line.underline = int(line.text.size());
        }
        line.text += s[i];
    }
    return line;
}

std::vector<std::string> split_paragraphs(const std::string& text, bool single) {
    if (single)
        return {text};
    // Starting with one empty line means that empty text still makes a line, and "a\n" makes two.
    std::vector<std::string> out{""};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is dropped so that the LF alone makes the break; a lone CR breaks
        // the line as well.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r')
            out.emplace_back();
        else
            out.back() += text[i];
    }
    return out;
}

// Breaks a paragraph between words so that each line fits the width; a word wider than the
// width stands on a line of its own.
void wrap(const std::string& paragraph, int width, const Layout& layout, std::vector<std::string>& lines) {
    std::string current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t word_end = paragraph.find(' ', i);
        if (word_end == std::string::npos)
            word_end = paragraph.size();
        std::string word = paragraph.substr(i, word_end - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        // With room for 10 equal characters, "aaa bbb ccccc" keeps "aaa bbb" (7) and moves "ccccc"
        // down, since 13 would not fit. The test for an empty line lets an overlong word through
        // and prevents a blank line before it.
        if (!current.empty() && layout.width(candidate) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = word_end + 1;
    }
    // Also runs for an empty paragraph, so blank lines survive wrapping.
    lines.push_back(current);
}

} // namespace

int kx::api::DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    if (!text || !rect)
        return 0;
    std::string source(text, count < 0 ? std::strlen(text) : std::size_t(count));
    Layout layout(hdc, format);
    // Single-line text is neither split at line ends nor wrapped, even when DT_WORDBREAK is set.
    bool single = format & DT_SINGLELINE;
    int box_width = rect->right - rect->left;

    std::vector<std::string> raw;
    for (const std::string& paragraph : split_paragraphs(source, single)) {
        if ((format & DT_WORDBREAK) && !single)
            wrap(paragraph, box_width, layout, raw);
        else
            raw.push_back(paragraph);
    }
    std::vector<Line> lines;
    int widest = 0;
    for (const std::string& r : raw) {
        lines.push_back(strip_prefixes(r, !(format & DT_NOPREFIX)));
        widest = std::max(widest, layout.width(lines.back().text));
    }
    int line_height = layout.line_height();
    int height = line_height * int(lines.size());
    // Measuring ends here, before the DC is changed or drawn on. Only the right and bottom edges
    // move.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int y = rect->top;
    // Vertical placement applies to single lines only: a 16-unit line in a box from 0 to 20 starts
    // at 2.
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - line_height) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - line_height;

    // The alignment and clip region changed below belong to the caller, so they are saved here and
    // restored at the end. Layout::draw needs the left and top alignment, because it passes the
    // top left corner of each piece.
    int saved = ::SaveDC(hdc);
    ::SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    if (!(format & DT_NOCLIP))
        ::IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    // The underline is a filled bar, not text, so it needs a brush in the text colour.
    HBRUSH ink = CreateSolidBrush(::GetTextColor(hdc));
    for (const Line& line : lines) {
        int w = layout.width(line.text);
        int x = (format & DT_CENTER)  ? rect->left + (box_width - w) / 2
                : (format & DT_RIGHT) ? rect->right - w
                                      : rect->left;
        layout.draw(line.text, x, y);
        if (line.underline >= 0) {
            // The bar spans from the width before the marked character to the width including it,
            // one unit high. With an ascent of 13 it lies 14 below the top of the line.
            int from = x + layout.width(line.text, std::size_t(line.underline));
            int to = x + layout.width(line.text, std::size_t(line.underline) + 1);
            int under = y + layout.metrics().tmAscent + 1;
            RECT bar{from, under, to, under + 1};
            ::FillRect(hdc, &bar, ink);
        }
        y += line_height;
    }
    ::DeleteObject(ink);
    ::RestoreDC(hdc, saved);
    return height;
}
