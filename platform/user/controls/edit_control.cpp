/*
 * Holds the text, selection, line layout and scroll position of an edit window in step, and draws
 * them. A change goes through replace_selection, set_text or do_undo: they alter the store, set
 * the selection, then call text_changed, which breaks the lines again, brings the caret into view
 * and tells the parent. Offsets count bytes of the text without soft breaks, which is why readers
 * use text() and not the store. The lines are offsets into that same text, so they must be rebuilt
 * before anything maps between offsets and pixels.
 */
#include "user/controls/edit_control.h"

#include "user/controls/control_states.h"
#include "user/controls/control_support.h"
#include "user/controls/font_measure.h"
#include "user/system_colours.h"

#include <win/clipboard.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kx::platform::edit {
namespace {

constexpr int margin = 1; // between the client edge and the text, left and right

// The casts to unsigned char are needed because toupper and tolower are undefined for negative
// values, which bytes above 0x7F may be as plain char. If both styles are set, upper case wins.
void convert_case(std::string& s, DWORD style) {
    for (char& c : s) {
        if (style & ES_UPPERCASE)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (style & ES_LOWERCASE)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

} // namespace

EditControl* edit_of(HWND window) {
    return find_state<EditControl>(window);
}

EditControl::EditControl(HWND w, const CREATESTRUCT& cs)
    : window(w), style(static_cast<DWORD>(cs.style)), store(cs.hInstance) {
    if (style & ES_PASSWORD)
        password = '*';
    // The name may be a resource ordinal in place of a pointer, which must not be read as a
    // string.
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName))
        store.assign(cs.lpszName);
    // Comes last because it measures, sets the format rectangle and breaks the lines, which needs
    // the text already in the store.
    set_font(HFONT());
}

// The view must not be used after the store changes; the editing methods copy the parts they need
// before they replace text.
std::string_view EditControl::text() {
    strip_soft_breaks();
    return store.text();
}

void EditControl::strip_soft_breaks() {
    if (!store_formatted)
        return;
    store_formatted = false;
    store.assign(without_soft_breaks(store.text()));
}

// Counts whole lines only, 100 pixels at 16 each giving 6, and never less than 1, so that paging
// always moves.
int EditControl::visible_lines() const {
    return std::max(1, (format.bottom - format.top) / std::max(1, line_height));
}

// The order matters: reset_format centres by the new line height, and relayout wraps by the new
// widths. A rectangle set from outside (format_given) is kept.
void EditControl::set_font(HFONT new_font) {
    font = new_font;
    FontMeasure measured = measure_font(window, font, tab_stops);
    measure = measured.measure;
    line_height = measured.height;
    ave_char_width = measured.ave_char_width;
    if (!format_given)
        reset_format();
    relayout();
}

// A single line is centred vertically: a client 24 high with a line of 16 gives top 4 and bottom
// 20. A line taller than the client starts at 0. The lines are not broken again here; that is left
// to the caller.
void EditControl::reset_format() {
    RECT client;
    GetClientRect(window, &client);
    format = RECT{client.left + margin, client.top, client.right - margin, client.bottom};
    if (!multi_line()) {
        int top = std::max(0, (client.bottom - line_height) / 2);
        format.top = top;
        format.bottom = top + line_height;
    }
    format_given = false;
}

// A password shows one character per byte of text, so offsets into the shown string equal offsets
// into the line.
std::string EditControl::displayed(const Line& line) {
    if (shows_password())
        return std::string(std::size_t(line.length), password);
    return std::string(text().substr(std::size_t(line.start), std::size_t(line.length)));
}

void EditControl::relayout() {
    std::string_view t = text();
    if (!multi_line()) {
        lines = {Line{0, int(t.size()), int(t.size())}};
    } else {
        // With ES_AUTOHSCROLL lines run on past the edge, and a width of 0 is passed in place of
        // the rectangle's.
        bool wrap = !(style & ES_AUTOHSCROLL);
        lines = break_lines(t, wrap ? format.right - format.left : 0, measure, word_break);
    }
    // The text may have shrunk above the old top line. The clamp needs at least one line, which an
    // empty text in a single-line edit also has.
    top_line = std::clamp(top_line, 0, int(lines.size()) - 1);
    update_scroll_bars();
}

// Without the auto-scroll styles the user's text must stay within the rectangle: a single line by
// its width, several lines by their count. At 7 pixels a character, a width of 98 takes 14 and
// refuses the 15th.
bool EditControl::fits(std::string_view candidate) {
    if (!multi_line() && !(style & ES_AUTOHSCROLL)) {
        int width = shows_password() ? int(candidate.size()) * measure.char_width(password)
                                     : measure.advance(candidate);
        return width <= format.right - format.left;
    }
    if (multi_line() && !(style & ES_AUTOVSCROLL)) {
        int wrap = (style & ES_AUTOHSCROLL) ? 0 : format.right - format.left;
        return int(break_lines(candidate, wrap, measure, word_break).size()) <= visible_lines();
    }
    return true;
}

bool EditControl::replace_selection(std::string_view with, bool by_user, bool typed) {
    std::string inserted(with);
    // A single line keeps what precedes the first line break: "ab\r\ncd" becomes "ab". When there
    // is none, find_first_of returns the largest size and min leaves the text whole.
    if (!multi_line())
        inserted.resize(std::min(inserted.size(), inserted.find_first_of("\r\n")));
    convert_case(inserted, style);
    int start = selection.start(), end = selection.end();
    std::string_view current = text();
    if (by_user) {
        // The selection is about to go, so its length counts as free: limit 10, text 9 and 3
        // selected leave room for 4. Text already beyond the limit leaves 0, not a negative
        // number.
        int room = std::max(0, limit - (int(current.size()) - (end - start)));
        if (int(inserted.size()) > room) {
            inserted.resize(std::size_t(room));
            notify(EN_MAXTEXT);
            // With a selection the edit goes on even if nothing fits, and simply deletes it.
            if (inserted.empty() && start == end)
                return false;
        }
        // The result is tried on a copy, so a refusal leaves the text, selection and undo record
        // untouched.
        std::string candidate(current);
        candidate.replace(std::size_t(start), std::size_t(end - start), inserted);
        if (!fits(candidate)) {
            MessageBeep(0);
            notify(EN_MAXTEXT);
            return false;
        }
    }
    // Copied now, because `current` is stale once the store has been replaced.
    std::string removed(current.substr(std::size_t(start), std::size_t(end - start)));
    if (!store.replace(start, end, inserted)) {
        notify(EN_ERRSPACE);
        return false;
    }
    if (by_user) {
        // Typing that continues where the last insertion ended joins its record: "a" at 5 records
        // one character, "b" at 6 meets 5 + 1 and makes it two, so one undo removes both. Typing
        // over a selection starts a new record, which later characters extend.
        bool extends =
            typed && undo && undo->typing && removed.empty() && undo->position + undo->inserted == start;
        if (extends)
            undo->inserted += int(inserted.size());
        else
            undo = UndoRecord{start, removed, int(inserted.size()), typed};
        modified = true;
    }
    int caret = start + int(inserted.size());
    selection = Selection{caret, caret};
    text_changed();
    return true;
}

// The lines come first, because finding the caret reads them. Invalidating only marks the window,
// so the new text may not be on the screen yet when the parent gets EN_CHANGE.
void EditControl::text_changed() {
    relayout();
    scroll_to_caret();
    notify(EN_UPDATE);
    invalidate();
    update_caret();
    notify(EN_CHANGE);
}

// Text set by the program is checked against neither the limit nor the rectangle.
bool EditControl::set_text(std::string_view with) {
    store_formatted = false;
    if (!store.assign(with)) {
        notify(EN_ERRSPACE);
        return false;
    }
    // The record's offsets describe the old text and would cut the new one in the wrong place.
    undo.reset();
    modified = false;
    selection = Selection{};
    top_line = 0;
    x_offset = 0;
    text_changed();
    return true;
}

// Leaves the reverse change as the new record, so a second undo is a redo. With "XY" typed at 2
// the record is {2, "", 2}; undoing removes it and leaves {2, "XY", 0}, which puts it back. The
// record is not marked as typing, so later typing starts its own.
bool EditControl::do_undo() {
    if (!undo)
        return false;
    UndoRecord last = *undo;
    std::string_view current = text();
    std::string put_back(current.substr(std::size_t(last.position), std::size_t(last.inserted)));
    if (!store.replace(last.position, last.position + last.inserted, last.removed)) {
        notify(EN_ERRSPACE);
        return false;
    }
    undo = UndoRecord{last.position, put_back, int(last.removed.size()), false};
    modified = true;
    selection = Selection{last.position, last.position + int(last.removed.size())};
    text_changed();
    return true;
}

void EditControl::select(int anchor, int caret, bool scroll) {
    std::string_view t = text();
    // In "a\r\nb" offset 2 lies inside the line break and becomes 1. Offsets outside the text go
    // to its nearest end.
    auto fix = [&](int offset) {
        offset = std::clamp(offset, 0, int(t.size()));
        if (offset > 0 && offset < int(t.size()) && t[std::size_t(offset) - 1] == '\r' &&
            t[std::size_t(offset)] == '\n')
            --offset; // never between CR and LF
        return offset;
    };
    // The anchor may lie after the caret; the order is kept, since the caret is the end that moves
    // when the selection is extended.
    Selection next{fix(anchor), fix(caret)};
    if (next.anchor != selection.anchor || next.caret != selection.caret) {
        selection = next;
        invalidate();
    }
    if (scroll)
        scroll_to_caret();
    update_caret();
}

// In a rectangle 100 wide, a line of 40 starts at 30 when centred and at 60 when right-aligned. A
// line wider than the rectangle starts at 0, so its beginning stays reachable.
int EditControl::line_x(int line_index) {
    if (!multi_line() || !(style & (ES_CENTER | ES_RIGHT)))
        return 0;
    const Line& l = lines[std::size_t(line_index)];
    std::string_view t = text();
    int width = measure.advance(t.substr(std::size_t(l.start), std::size_t(l.length)));
    int room = std::max(0, format.right - format.left - width);
    return (style & ES_CENTER) ? room / 2 : room;
}

void EditControl::scroll_to_caret() {
    int line = line_of(lines, selection.caret);
    int top = top_line, x = x_offset;
    if (multi_line()) {
        if (line < top)
            top = line;
        else if (line >= top + visible_lines())
            top = line - visible_lines() + 1;
    }
    // Wrapped lines are skipped, as they never need sideways scrolling. Otherwise the view jumps
    // so that the caret lands a third from the edge it crossed: width 90, offset 0 and caret at 95
    // give offset 35, with the caret shown at 60.
    if (!multi_line() || (style & ES_AUTOHSCROLL)) {
        const Line& l = lines[std::size_t(line)];
        std::string shown = displayed(l);
        int cx = line_x(line) + measure.advance(std::string_view(shown).substr(
                                    0, std::size_t(std::clamp(selection.caret - l.start, 0, l.length))));
        int width = format.right - format.left;
        if (cx < x)
            x = std::max(0, cx - width / 3);
        else if (cx >= x + width)
            x = cx - width + width / 3;
    }
    set_scroll(top, x);
}

void EditControl::set_scroll(int top, int x) {
    top = std::clamp(top, 0, std::max(0, int(lines.size()) - 1));
    x = std::max(0, x);
    // Stops here when nothing moves, which spares a repaint on every caret movement inside the
    // view.
    if (top == top_line && x == x_offset)
        return;
    top_line = top;
    x_offset = x;
    invalidate();
    update_caret();
    update_scroll_bars();
}

void EditControl::scroll_lines(int count, int pixels) {
    set_scroll(top_line + count, x_offset + pixels);
}

// The point may lie outside the format rectangle, or be negative, when the offset is scrolled out
// of view.
POINT EditControl::position_of(int offset) {
    int line = line_of(lines, offset);
    const Line& l = lines[std::size_t(line)];
    std::string shown = displayed(l);
    int x = measure.advance(
        std::string_view(shown).substr(0, std::size_t(std::clamp(offset - l.start, 0, l.length))));
    return POINT{format.left + line_x(line) + x - x_offset, format.top + (line - top_line) * line_height};
}

int EditControl::offset_at(POINT p) {
    // Division truncates towards zero, so points above the rectangle are counted apart: at height
    // 16, one pixel above is row -1 and 17 above is row -2. A plain division would give 0 for the
    // first. The line height must not be 0.
    int row =
        p.y >= format.top ? (p.y - format.top) / line_height : -1 - (format.top - p.y - 1) / line_height;
    int line = std::clamp(top_line + row, 0, int(lines.size()) - 1);
    const Line& l = lines[std::size_t(line)];
    std::string shown = displayed(l);
    // The shown string starts at 0, so the line is described relative to itself and its start is
    // added back afterwards.
    Line local{0, l.length, l.length};
    return l.start + edit::offset_at(shown, local, p.x - format.left + x_offset - line_x(line), measure);
}

void EditControl::copy() {
    if (selection.empty() || shows_password())
        return;
    std::string_view chosen =
        text().substr(std::size_t(selection.start()), std::size_t(selection.end() - selection.start()));
    if (!OpenClipboard(window))
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(chosen.size() + 1));
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, chosen.data(), chosen.size());
        bytes[chosen.size()] = '\0';
        GlobalUnlock(block);
        // From here the clipboard owns the block, so it is neither freed nor used again.
        SetClipboardData(CF_TEXT, HANDLE(block.value()));
    }
    CloseClipboard();
}

void EditControl::clear() {
    if (read_only())
        MessageBeep(0);
    else if (!selection.empty())
        replace_selection("", true);
}

void EditControl::cut() {
    // A password must stop here: copy() would do nothing and clear() would then delete the text
    // without a copy.
    if (read_only() || shows_password()) {
        MessageBeep(0);
        return;
    }
    copy();
    clear();
}

void EditControl::paste() {
    if (read_only()) {
        MessageBeep(0);
        return;
    }
    if (!OpenClipboard(window))
        return;
    std::string pasted;
    HGLOBAL block(GetClipboardData(CF_TEXT).value());
    if (auto* bytes = static_cast<const char*>(GlobalLock(block))) {
        // The block can be larger than its text and need not be terminated, so both the terminator
        // and the block size bound the read.
        pasted.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    // Closed before the text is inserted, because the notifications of the change run the parent's
    // code, which may want the clipboard itself.
    CloseClipboard();
    if (!pasted.empty())
        replace_selection(pasted, true);
}

void EditControl::invalidate() {
    // No background erase is asked for, since paint() fills the whole client area itself.
    if (redraw)
        InvalidateRect(window, nullptr, FALSE);
}

void EditControl::update_caret() {
    // The caret is shared between windows, so an edit without the focus would move another
    // window's.
    if (!focused)
        return;
    POINT p = position_of(selection.caret);
    SetCaretPos(p.x, p.y);
}

void EditControl::update_scroll_bars() {
    if (!multi_line())
        return;
    if (style & WS_VSCROLL) {
        int last = int(lines.size()) - 1;
        SetScrollPos(window, SB_VERT, last > 0 ? top_line * 100 / last : 0, TRUE);
    }
    if (style & WS_HSCROLL) {
        std::string_view t = text();
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, measure.advance(t.substr(std::size_t(l.start), std::size_t(l.length))));
        int room = widest - (format.right - format.left);
        // Capped at 100 because scroll_to_caret may move up to a third of the width beyond the
        // widest line.
        SetScrollPos(window, SB_HORZ, room > 0 ? std::min(100, x_offset * 100 / room) : 0, TRUE);
    }
}

void EditControl::notify(WORD code) const {
    notify_parent(window, code);
}

void EditControl::paint(HDC hdc, const RECT&) {
    // Asked for first, because the parent may set the text colour in the DC while answering, and
    // GetTextColor reads it below.
    HBRUSH background = control_brush(window, hdc, CTLCOLOR_EDIT);
    RECT client;
    GetClientRect(window, &client);
    // Fills before the clipping is narrowed, so the margins outside the format rectangle are
    // painted too.
    FillRect(hdc, &client, background);
    int saved = SaveDC(hdc);
    SelectObject(hdc, font_or_system(font));
    IntersectClipRect(hdc, format.left, format.top, format.right, format.bottom);
    SetBkMode(hdc, TRANSPARENT);
    COLORREF normal = IsWindowEnabled(window) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    COLORREF chosen = GetSysColor(COLOR_HIGHLIGHTTEXT);
    bool show_selection = (focused || (style & ES_NOHIDESEL)) && !selection.empty();
    // One more than the whole lines that fit, so that a line cut by the bottom edge is drawn; the
    // clipping trims it.
    int last = std::min(int(lines.size()), top_line + visible_lines() + 1);
    for (int li = top_line; li < last; ++li) {
        const Line& l = lines[std::size_t(li)];
        std::string shown = displayed(l);
        int y = format.top + (li - top_line) * line_height;
        int base = format.left + line_x(li) - x_offset;
        // Measures from the start of the line and not of the run, because the width of a tab
        // depends on where it begins.
        auto x_at = [&](int i) {
            return base + measure.advance(std::string_view(shown).substr(0, std::size_t(i)));
        };
        int s0 = std::clamp(selection.start() - l.start, 0, l.length);
        int s1 = std::clamp(selection.end() - l.start, 0, l.length);
        bool selected_here = show_selection && s0 < s1;
        if (selected_here) {
            RECT band{x_at(s0), y, x_at(s1), y + line_height};
            FillRect(hdc, &band, system_brush(COLOR_HIGHLIGHT));
        }
        // Runs without tabs, each in one colour.
        int i = 0;
        // A tab draws nothing but the band behind it. "ab\tcd" with offsets 1 to 4 selected goes
        // out as "a", "b", "c" and "d", with the middle two in the highlight colour.
        while (i < l.length) {
            if (shown[std::size_t(i)] == '\t') {
                ++i;
                continue;
            }
            bool in_selection = selected_here && i >= s0 && i < s1;
            int j = i;
            while (j < l.length && shown[std::size_t(j)] != '\t' &&
                   (selected_here && j >= s0 && j < s1) == in_selection)
                ++j;
            SetTextColor(hdc, in_selection ? chosen : normal);
            TextOut(hdc, x_at(i), y, shown.data() + i, j - i);
            i = j;
        }
    }
    RestoreDC(hdc, saved);
}

} // namespace kx::platform::edit
