// Where the items of a menu lie: the menu bar in rows across its window, a pop-up in columns. Text
// is measured in the system font; owner-drawn items are measured by their owner (WM_MEASUREITEM)
// the first time they are laid out.
#pragma once

#include "user/menu.h"

namespace kx::platform {

struct MenuMetrics {
    int char_width;       // the system font's average character width
    int text_height;      // its height
    int item_height;      // a text item of a pop-up
    int separator_height; // a separator of a pop-up
    SIZE check;           // the default check mark
    int check_column;     // left of a pop-up's items, where check marks go
    int arrow_column;     // right of a pop-up item that opens another pop-up
    int bar_padding;      // each side of a menu bar item
};

const MenuMetrics& menu_metrics();
// A bitmap item's or check mark's size; none for a handle that is no bitmap.
SIZE bitmap_size(HBITMAP bitmap);

// Lays out a menu bar in `bar` (window coordinates), wrapping onto more rows of SM_CYMENU when the
// items need them; the number of rows, at least 1.
int layout_menu_bar(HMENU menu, HWND owner, const RECT& bar);
// Lays out a pop-up's items from (0, 0) of its client area, and records its size.
void layout_popup(HMENU menu, HWND owner);

// The text of an item split at a tab ('\t': left-aligned in a column of its own) or at '\a'
// (right-aligned).
struct ItemText {
    std::string left;
    std::string right;
    bool right_aligned = false;
};
ItemText split_item_text(const std::string& text);

} // namespace kx::platform
