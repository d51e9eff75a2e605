// The text logic of an edit control, apart from any window: measuring with tab stops, breaking
// text into lines (hard breaks at CR LF, soft ones where words wrap), finding offsets from
// positions and back, moving by characters and words, and the one-level undo record.
#pragma once

#include <win/types.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kx::platform::edit {

// The edit's word-break procedure: WB_LEFT and WB_RIGHT answer where a word starts left or
// right of `current`, WB_ISDELIMITER whether the character at `current` separates words.
using WordBreakProc = int (*)(LPSTR text, int current, int count, int action);
inline constexpr int wb_left = 0;
inline constexpr int wb_right = 1;
inline constexpr int wb_is_delimiter = 2;

// Character widths of one font and the tab stops, in pixels from the start of a line.
class TextMeasure {
public:
    TextMeasure();
    TextMeasure(const std::array<int, 256>& widths, std::vector<int> stops, int default_step);

    int char_width(char c) const { return widths_[static_cast<unsigned char>(c)]; }
    int next_stop(int x) const;
    // The x where `text` ends when it starts at x.
    int advance(std::string_view text, int x = 0) const;

private:
    std::array<int, 256> widths_{};
    std::vector<int> stops_; // rising; past the last, every default_step_
    int default_step_ = 1;
};

struct Line {
    int start;  // offset of its first character
    int length; // its characters, without the break
    int next;   // where the following line starts (after CR LF or at a soft break)
};

// Lines of a text: one per CR LF, and more where a line wider than `wrap_width` (0: never)
// breaks after the last delimiter that fits, or inside a word that alone does not fit.
std::vector<Line> break_lines(std::string_view text, int wrap_width, const TextMeasure& measure,
                              WordBreakProc word_break = nullptr);

// The line that holds an offset (an offset at a soft break belongs to the line after it).
int line_of(const std::vector<Line>& lines, int offset);
int x_of(std::string_view text, const Line& line, int offset, const TextMeasure& measure);
// The offset whose left edge lies nearest to x.
int offset_at(std::string_view text, const Line& line, int x, const TextMeasure& measure);

// One character left or right, a CR LF counting as one.
int previous_offset(std::string_view text, int offset);
int next_offset(std::string_view text, int offset);
// Where the word starts left of the offset, and where the next word starts right of it.
int word_left(std::string_view text, int offset, WordBreakProc word_break = nullptr);
int word_right(std::string_view text, int offset, WordBreakProc word_break = nullptr);
// The word around an offset: its start and end.
std::pair<int, int> word_around(std::string_view text, int offset, WordBreakProc word_break = nullptr);

// The text with CR CR LF at each soft break, as EM_FMTLINES shows it, and without them again.
std::string with_soft_breaks(std::string_view text, const std::vector<Line>& lines);
std::string without_soft_breaks(std::string_view text);

// A selection: the anchor stays where it began, the caret moves.
struct Selection {
    int anchor = 0;
    int caret = 0;
    int start() const { return anchor < caret ? anchor : caret; }
    int end() const { return anchor < caret ? caret : anchor; }
    bool empty() const { return anchor == caret; }
};

// What undoes the last change: the text it removed at `position`, and how much it inserted there.
struct UndoRecord {
    int position = 0;
    std::string removed;
    int inserted = 0;
    bool typing = false; // characters typed one after another extend it
};

} // namespace kx::platform::edit
