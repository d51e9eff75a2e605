// The state of one EDIT window and what it does: its text, selection, layout, scrolling, undo
// and the notifications to its parent.
#pragma once

#include "user/controls/edit_store.h"
#include "user/controls/edit_text.h"

#include <win/controls.h>
#include <win/gdi.h>

#include <optional>
#include <vector>

namespace kx::platform::edit {

// The default limit of what the user may type.
inline constexpr int default_limit = 30000;

class EditControl {
public:
    EditControl(HWND window, const CREATESTRUCT& cs);

    HWND window;
    DWORD style;
    TextStore store;
    Selection selection;
    std::vector<Line> lines;
    int top_line = 0; // the first line shown
    int x_offset = 0; // pixels scrolled to the left
    RECT format{};    // where the text goes, in client coordinates
    bool format_given = false;
    HFONT font;
    TextMeasure measure;
    int line_height = 0;
    int ave_char_width = 1;
    std::vector<int> tab_stops; // dialog units; empty: every 32
    int limit = default_limit;
    char password = 0;
    bool modified = false;
    bool focused = false;
    bool redraw = true;
    bool format_lines = false;    // EM_FMTLINES: soft breaks show as CR CR LF
    bool store_formatted = false; // the store holds them now (handed out by EM_GETHANDLE)
    bool dragging = false;
    int goal_x = -1; // where Up and Down aim, kept while they repeat
    std::optional<UndoRecord> undo;
    WordBreakProc word_break = nullptr;

    bool multi_line() const { return style & ES_MULTILINE; }
    bool read_only() const { return style & ES_READONLY; }
    bool shows_password() const { return password && !multi_line(); }
    std::string_view text();
    int visible_lines() const;

    // Fonts, tab stops and the format rectangle: the lines are broken again.
    void set_font(HFONT new_font);
    void reset_format();
    void relayout();

    // Changes of the text. `by_user` ones (typing, paste, EM_REPLACESEL) count against the limit,
    // set the modify flag and can be undone; every one notifies EN_UPDATE and EN_CHANGE. False
    // (with EN_ERRSPACE or EN_MAXTEXT) when nothing changed. Read-only edits refuse the keyboard
    // and the clipboard before they get here.
    bool replace_selection(std::string_view with, bool by_user, bool typed = false);
    bool set_text(std::string_view with);
    bool do_undo();

    // The selection, scrolled into view unless asked not to.
    void select(int anchor, int caret, bool scroll = true);
    void scroll_to_caret();
    void scroll_lines(int lines, int pixels);
    void set_scroll(int top, int x);

    // Clipboard
    void copy();
    void cut();
    void paste();
    void clear();

    // Where things are on the screen: client coordinates.
    int line_x(int line_index); // where the line starts, with its alignment
    POINT position_of(int offset);
    int offset_at(POINT client_point);

    void paint(HDC hdc, const RECT& area);
    void invalidate();
    void update_caret();
    void update_scroll_bars();
    void notify(WORD code) const;

private:
    std::string displayed(const Line& line);
    bool fits(std::string_view candidate);
    // After a change: the lines again, the caret in view, EN_UPDATE, the picture, EN_CHANGE.
    void text_changed();
    void strip_soft_breaks();
};

EditControl* edit_of(HWND window);

} // namespace kx::platform::edit
