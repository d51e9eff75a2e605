/*
 * Turns the rectangles and flags stored in menu items into pixels. The whole bar, a whole pop-up
 * or a single item can be painted, and all three end in draw_item, which chooses between
 * owner-drawn, separator, bitmap and text. Item rectangles are not worked out here, so a layout
 * has to have run first, and the system font is selected because the layout measured with it. The
 * DC belongs to the caller, so its font, colours and background mode are put back afterwards.
 */
#include "user/menu_paint.h"

#include "user/menu_layout.h"
#include "user/system_colours.h"

#include <windows.h>

namespace kx::platform {
namespace {

// The default check mark, 12 by 12.
constexpr const char* check_mark_rows[] = {
    "............", "..........##", ".........###", "........###.", "#......###..", "##....###...",
    "###..###....", ".######.....", "..####......", "...##.......", "............", "............",
};

void fill(HDC hdc, const RECT& r, int colour) {
    FillRect(hdc, &r, system_brush(colour));
}

void draw_default_check(HDC hdc, int left, int top, COLORREF colour) {
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (check_mark_rows[y][x] == '#')
                SetPixel(hdc, left + x, top + y, colour);
}

void draw_bitmap(HDC hdc, HBITMAP bitmap, int x, int y, DWORD rop) {
    SIZE size = bitmap_size(bitmap);
    // bitmap_size gives 0 for a handle that is no bitmap, and then nothing is drawn.
    if (size.cx == 0)
        return;
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(hdc, x, y, size.cx, size.cy, source, 0, 0, rop);
    // The bitmap has to leave the DC before the DC is deleted; while selected, it could not be
    // deleted or selected into another.
    SelectObject(source, old);
    DeleteDC(source);
}

// A solid triangle pointing right, `rows` (odd) high, centred on y.
void draw_arrow(HDC hdc, int left, int centre_y, int rows, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (int i = 0; i <= rows / 2; ++i) {
        // Each column loses a pixel at top and bottom. With 7 rows the first runs from centre - 3
        // to centre + 3 and the fourth is the centre pixel alone; the + 1 is there because a RECT
        // excludes its bottom edge.
        RECT column{left + i, centre_y - (rows / 2 - i), left + i + 1, centre_y + (rows / 2 - i) + 1};
        FillRect(hdc, &column, brush);
    }
    DeleteObject(brush);
}

struct ItemColours {
    int background;
    int text;
};

ItemColours colours_of(const MenuItem& item) {
    bool selected = item.flags & MF_HILITE;
    // Grayed text stays grey even when selected; the background alone shows the highlight then.
    int text = (item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    return {selected ? COLOR_HIGHLIGHT : COLOR_MENU, text};
}

void draw_owner_item(HDC hdc, HMENU menu, const MenuItem& item, HWND owner) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = item.id;
    draw.itemAction = ODA_DRAWENTIRE;
    if (item.flags & MF_HILITE)
        draw.itemState |= ODS_SELECTED;
    if (item.flags & MF_GRAYED)
        draw.itemState |= ODS_GRAYED;
    if (item.flags & MF_DISABLED)
        draw.itemState |= ODS_DISABLED;
    if (item.flags & MF_CHECKED)
        draw.itemState |= ODS_CHECKED;
    // For menus, hwndItem carries the menu's handle in place of a window's.
    draw.hwndItem = HWND(menu.value());
    draw.hDC = hdc;
    draw.rcItem = item.rect;
    draw.itemData = item.data;
    if (owner)
        SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

void draw_text_item(HDC hdc, const MenuItem& item, const RECT& text_area, bool in_bar) {
    ItemText text = split_item_text(item.text);
    RECT left = text_area;
    const UINT line = DT_SINGLELINE | DT_VCENTER;
    DrawText(hdc, text.left.c_str(), int(text.left.size()), &left, line | (in_bar ? DT_CENTER : DT_LEFT));
    if (text.right.empty())
        return;
    RECT right = text_area;
    // tab_offset counts from the item's left edge and already includes the check column, so it is
    // added to item.rect.left and not to text_area.left.
    if (!text.right_aligned)
        right.left = item.rect.left + item.tab_offset;
    DrawText(hdc, text.right.c_str(), int(text.right.size()), &right,
             line | DT_NOPREFIX | (text.right_aligned ? DT_RIGHT : DT_LEFT));
}

void draw_item(HDC hdc, HMENU menu, const MenuItem& item, bool in_bar, HWND owner) {
    const MenuMetrics& m = menu_metrics();
    const RECT& r = item.rect;
    if (item.is_owner_drawn()) {
        draw_owner_item(hdc, menu, item, owner);
        return;
    }
    if (item.is_separator()) {
        fill(hdc, r, COLOR_MENU);
        int y = (r.top + r.bottom) / 2;
        fill(hdc, RECT{r.left, y, r.right, y + 1}, COLOR_MENUTEXT);
        return;
    }
    ItemColours colours = colours_of(item);
    bool selected = item.flags & MF_HILITE;
    if (item.is_bitmap()) {
        fill(hdc, r, COLOR_MENU);
        int x = r.left + (in_bar ? m.bar_padding : m.check_column);
        int y = r.top + (r.bottom - r.top - bitmap_size(item.bitmap).cy) / 2;
        // A bitmap shows the highlight by having its pixels inverted; the ground around it stays
        // in the menu colour.
        draw_bitmap(hdc, item.bitmap, x, y, selected ? NOTSRCCOPY : SRCCOPY);
        return;
    }
    fill(hdc, r, colours.background);
    COLORREF text_colour = GetSysColor(colours.text);
    COLORREF old_text = SetTextColor(hdc, text_colour);
    COLORREF old_back = SetBkColor(hdc, GetSysColor(colours.background));
    // The ground is already filled, so text is drawn without a background of its own.
    int old_mode = SetBkMode(hdc, TRANSPARENT);
    if (in_bar) {
        draw_text_item(hdc, item, r, true);
    } else {
        RECT text{r.left + m.check_column, r.top, r.right - m.arrow_column, r.bottom};
        draw_text_item(hdc, item, text, false);
        int check_top = r.top + (r.bottom - r.top - m.check.cy) / 2;
        // An unchecked item shows a mark too if SetMenuItemBitmaps gave it one; the built-in mark
        // is for a checked item with no bitmap.
        HBITMAP mark = (item.flags & MF_CHECKED) ? item.checked_mark : item.unchecked_mark;
        if (mark)
            draw_bitmap(hdc, mark, r.left + 2, r.top + (r.bottom - r.top - bitmap_size(mark).cy) / 2,
                        SRCCOPY);
        else if (item.flags & MF_CHECKED)
            draw_default_check(hdc, r.left + 2, check_top, text_colour);
        // The arrow is 4 pixels wide and starts 3 into the 12-pixel arrow column.
        if (item.is_popup())
            draw_arrow(hdc, r.right - m.arrow_column + 3, (r.top + r.bottom) / 2, 7, text_colour);
    }
    SetBkMode(hdc, old_mode);
    SetBkColor(hdc, old_back);
    SetTextColor(hdc, old_text);
}

// Selects the system font into a DC while menus draw into it.
class MenuFont {
public:
    explicit MenuFont(HDC hdc) : hdc_(hdc), old_(SelectObject(hdc, GetStockObject(SYSTEM_FONT))) {}
    ~MenuFont() { SelectObject(hdc_, old_); }
    MenuFont(const MenuFont&) = delete;
    MenuFont& operator=(const MenuFont&) = delete;

private:
    HDC hdc_;
    HGDIOBJ old_;
};

// Each item of the menu in turn; the owner may change the menu while it draws an item.
template <class F> void for_each_item(HMENU handle, F&& f) {
    for (std::size_t i = 0;; ++i) {
        Menu* menu = find_menu(handle);
        if (!menu || i >= menu->items.size())
            return;
        // A copy, because the owner may add or remove items while drawing, and a reference into
        // the menu would then dangle. The handle is looked up on each turn for the same reason.
        MenuItem item = menu->items[i];
        f(item, i);
    }
}

} // namespace

SIZE check_mark_size() {
    return menu_metrics().check;
}

void paint_menu_bar(HDC hdc, HMENU menu, const RECT& bar, HWND owner) {
    MenuFont font(hdc);
    fill(hdc, bar, COLOR_MENU);
    for_each_item(menu, [&](const MenuItem& item, std::size_t) { draw_item(hdc, menu, item, true, owner); });
}

void paint_popup(HDC hdc, HMENU menu, HWND owner) {
    Menu* m = find_menu(menu);
    if (!m)
        return;
    MenuFont font(hdc);
    // Taken before an owner is asked to draw; m is not used after that, since the menu may be
    // gone.
    RECT all{0, 0, m->size.cx, m->size.cy};
    fill(hdc, all, COLOR_MENU);
    for_each_item(menu, [&](const MenuItem& item, std::size_t index) {
        draw_item(hdc, menu, item, false, owner);
        if (index > 0 && (item.flags & MF_MENUBARBREAK)) {
            // layout_popup leaves 2 pixels before such a column, and the bar takes the first of
            // them. A break on item 0 gets neither the room nor the bar.
            RECT line{item.rect.left - 2, 0, item.rect.left - 1, all.bottom};
            fill(hdc, line, COLOR_MENUTEXT);
        }
    });
}

void paint_menu_item(HDC hdc, HMENU menu, std::size_t index, bool in_bar, HWND owner) {
    Menu* m = find_menu(menu);
    if (!m || index >= m->items.size())
        return;
    MenuFont font(hdc);
    MenuItem item = m->items[index];
    draw_item(hdc, menu, item, in_bar, owner);
}

} // namespace kx::platform
