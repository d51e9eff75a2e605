// The state of one LISTBOX window and what it does: its items, the selection, the layout in rows
// or columns, scrolling and the notifications to its parent.
#pragma once

#include "user/controls/edit_text.h"

#include <win/controls.h>
#include <win/gdi.h>

#include <string>
#include <string_view>
#include <vector>

namespace kx::platform::list {

// More items than a 16-bit index reaches do not fit.
inline constexpr int max_items = 0x7FFF;

struct Item {
    std::string text;
    LPARAM data = 0;
    bool selected = false;
    int height = 0; // LBS_OWNERDRAWVARIABLE
};

enum class Selection { single, multiple, extended };

class ListBox {
public:
    // `combo`: the combo box whose list it is (class COMBOLBOX), which hears its notifications.
    ListBox(HWND window, const CREATESTRUCT& cs, HWND combo = HWND());

    HWND window;
    DWORD style;
    std::vector<Item> items;
    int top = 0;      // the first item shown
    int caret = 0;    // the item with the focus rectangle
    int anchor = 0;   // where an extended selection started
    int current = -1; // the selected item of a single-selection box
    int item_height = 0;
    int column_width = 0;
    int horizontal_extent = 0;
    int x_offset = 0;
    std::vector<int> tab_stops; // dialog units
    HFONT font;
    edit::TextMeasure measure; // of the font, with the tab stops
    bool redraw = true;
    bool focused = false;
    bool tracking = false; // the mouse is down in it
    HWND combo;            // the combo box it is the list of, if any

    Selection selection_kind() const;
    bool has_strings() const;
    bool owner_drawn() const { return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
    bool variable() const { return style & LBS_OWNERDRAWVARIABLE; }
    bool multi_column() const { return style & LBS_MULTICOLUMN; }
    int count() const { return static_cast<int>(items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // Items
    int add(std::string_view text, LPARAM data);               // sorted when LBS_SORT
    int insert(int index, std::string_view text, LPARAM data); // -1: at the end
    int remove(int index);                                     // the count left, or LB_ERR
    void reset();
    int find(int start, std::string_view prefix, bool exact) const; // from after start, wrapping
    LPARAM text_key(LPARAM lParam, std::string& text) const;        // a string or item data

    // Selection. The `by_user` forms tell the parent with LBN_SELCHANGE (LBS_NOTIFY).
    void select_only(int index);
    void set_selected(int index, bool on);
    void select_range(int first, int last, bool on);
    int selected_count() const;
    void move_caret(int index, bool by_user);
    void choose(int index, bool extend, bool toggle, bool by_user); // a click, or a key's move

    // Layout: rows of one column, or columns of rows.
    void set_font(HFONT new_font);
    void measure_items();
    int visible_rows() const;
    int rows_per_column() const;
    RECT item_rect(int index) const;
    int item_at(POINT client_point) const; // -1 below the last item
    void scroll_to(int new_top);
    void make_visible(int index);
    void update_scroll_bars();
    void invalidate();
    void notify(int code) const;

    void paint(HDC hdc);
    void draw_item(HDC hdc, int index, UINT action);

private:
    int compare(const Item& a, const Item& b) const;
};

ListBox* list_box_of(HWND window);

// Case-insensitive order and prefixes of texts, in code page 1252.
int compare_ignoring_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

} // namespace kx::platform::list
