/*
 * Works out where each menu item lies and stores the rectangle in the item, where the painter and
 * the tracker read it. Both layouts take fixed sizes from menu_metrics, measured once per session,
 * and measure text through a MeasuringDc held for the length of the call. Bar items are placed as
 * soon as they are measured; a pop-up measures its items first, because a column is as wide as its
 * widest one. Measuring an owner-drawn item sends a message to the owner, who may change the menu
 * in reply, so the loops look the menu up by its handle on each turn.
 */
#include "user/menu_layout.h"

#include "gdi/region.h"
#include "kernel/session.h"

#include <windows.h>

#include <algorithm>

namespace kx::platform {
namespace {

constexpr char right_align_mark = '\x08'; // "\a" of a resource script

// The screen's DC with the system font, for measuring.
class MeasuringDc {
public:
    MeasuringDc() : hdc_(GetDC(HWND())), font_(SelectObject(hdc_, GetStockObject(SYSTEM_FONT))) {}
    ~MeasuringDc() {
        // The DC gets its own font back before it is released. Copying is ruled out because two
        // objects would release the same DC.
        SelectObject(hdc_, font_);
        ReleaseDC(HWND(), hdc_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    // The width of a text as DrawText shows it, with its & prefixes taken out.
    int width(const std::string& text, bool prefixes) const {
        if (text.empty())
            return 0;
        RECT r{0, 0, 0, 0};
        // DT_CALCRECT draws nothing and only sets the rectangle. With prefixes on, "&Open"
        // measures as wide as "Open".
        DrawText(hdc_, text.c_str(), int(text.size()), &r,
                 DT_CALCRECT | DT_SINGLELINE | (prefixes ? 0u : UINT(DT_NOPREFIX)));
        return r.right - r.left;
    }
    TEXTMETRIC metrics() const {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc_, &tm);
        return tm;
    }

private:
    HDC hdc_;
    HGDIOBJ font_;
};

struct MetricsCache {
    bool made = false;
    MenuMetrics metrics{};
};

// The size an owner-drawn item's owner gives it, asked once.
SIZE owner_size(HMENU menu, MenuItem& item, HWND owner, int default_height) {
    if (!item.owner_size) {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = item.id;
        // This height stands if the owner leaves it alone. The width starts at 0, so with no owner
        // the item takes no width.
        measure.itemHeight = static_cast<UINT>(default_height);
        measure.itemData = item.data;
        if (owner)
            SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        // The owner's answer may have changed the menu: the item is found again by the caller.
        if (!find_menu(menu))
            return SIZE{0, 0};
        item.owner_size = SIZE{int(measure.itemWidth), int(measure.itemHeight)};
    }
    return *item.owner_size;
}

// The size of a bar item, before padding for text.
SIZE bar_item_size(HMENU menu, MenuItem& item, HWND owner, const MeasuringDc& dc, const MenuMetrics& m) {
    // One less than the row step in layout_menu_bar: with SM_CYMENU at 20, text items are 19 high
    // and rows 20 apart.
    int height = GetSystemMetrics(SM_CYMENU) - 1;
    if (item.is_owner_drawn())
        return owner_size(menu, item, owner, height);
    if (item.is_bitmap())
        return SIZE{bitmap_size(item.bitmap).cx + 2 * m.bar_padding, height};
    return SIZE{dc.width(split_item_text(item.text).left, true) + 2 * m.bar_padding, height};
}

struct PopupItemSize {
    int left = 0;  // what lies in the column of texts: text, bitmap or owner-drawn width
    int right = 0; // the part after a tab
    int height = 0;
};

PopupItemSize popup_item_size(HMENU menu, MenuItem& item, HWND owner, const MeasuringDc& dc,
                              const MenuMetrics& m) {
    if (item.is_separator())
        return {0, 0, m.separator_height};
    if (item.is_owner_drawn()) {
        SIZE s = owner_size(menu, item, owner, m.item_height);
        return {s.cx, 0, s.cy};
    }
    if (item.is_bitmap()) {
        SIZE s = bitmap_size(item.bitmap);
        return {s.cx, 0, std::max(s.cy, m.item_height)};
    }
    ItemText text = split_item_text(item.text);
    // Prefixes are off for the part after the tab because draw_text_item draws it with
    // DT_NOPREFIX; the two have to agree.
    return {dc.width(text.left, true), dc.width(text.right, false), m.item_height};
}

} // namespace

SIZE bitmap_size(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

const MenuMetrics& menu_metrics() {
    MetricsCache& cache = session_local<MetricsCache>();
    if (!cache.made) {
        // The temporary DC is released at the end of this statement. For a font 16 high with no
        // external leading, items come out at max(18, 14) = 18 and separators at max(8, 3) = 8.
        TEXTMETRIC tm = MeasuringDc().metrics();
        MenuMetrics& m = cache.metrics;
        m.char_width = tm.tmAveCharWidth;
        m.text_height = tm.tmHeight;
        m.check = SIZE{12, 12};
        m.item_height = std::max<int>(tm.tmHeight + tm.tmExternalLeading + 2, m.check.cy + 2);
        m.separator_height = std::max(tm.tmHeight / 2, 3);
        m.check_column = m.check.cx + 4;
        m.arrow_column = m.check.cx;
        m.bar_padding = tm.tmAveCharWidth;
        cache.made = true;
    }
    return cache.metrics;
}

ItemText split_item_text(const std::string& text) {
    ItemText result;
    // The first mark found decides; later ones stay in the right part. "Open\tCtrl+O" gives "Open"
    // and "Ctrl+O", not right-aligned.
    std::size_t at = text.find_first_of(std::string("\t") + right_align_mark);
    if (at == std::string::npos) {
        result.left = text;
        return result;
    }
    result.left = text.substr(0, at);
    result.right = text.substr(at + 1);
    result.right_aligned = text[at] == right_align_mark;
    return result;
}

int layout_menu_bar(HMENU handle, HWND owner, const RECT& bar) {
    const MenuMetrics& m = menu_metrics();
    MeasuringDc dc;
    const int row_height = GetSystemMetrics(SM_CYMENU);
    int rows = 1;
    int x = bar.left;
    std::size_t help_from = 0;
    bool help = false;
    for (std::size_t i = 0;; ++i) {
        Menu* menu = find_menu(handle);
        if (!menu || i >= menu->items.size())
            break;
        SIZE size = bar_item_size(handle, menu->items[i], owner, dc, m);
        if (!(menu = find_menu(handle)) || i >= menu->items.size())
            break;
        MenuItem& item = menu->items[i];
        bool breaks = item.flags & (MF_MENUBREAK | MF_MENUBARBREAK);
        // An item at the left edge does not wrap, so one wider than the bar leaves no empty row
        // before it. In a bar from 0 to 200, widths 90, 80 and 60 put the third at 0 in row 2,
        // since 170 + 60 passes 200.
        if (x > bar.left && (breaks || x + size.cx > bar.right)) {
            ++rows;
            x = bar.left;
        }
        int top = bar.top + (rows - 1) * row_height;
        item.rect = RECT{x, top, x + size.cx, top + size.cy};
        x += size.cx;
        if ((item.flags & MF_HELP) && !help) {
            help = true;
            help_from = i;
        }
    }
    // The help item and those after it go to the right end of their row.
    if (Menu* menu = find_menu(handle); menu && help) {
        int last_row_top = menu->items.back().rect.top;
        // With the last item ending at 300 and the bar at 400, the items of its row from the help
        // item on move right by 100.
        int shift = bar.right - menu->items.back().rect.right;
        for (std::size_t i = help_from; i < menu->items.size(); ++i)
            if (menu->items[i].rect.top == last_row_top && shift > 0)
                menu->items[i].rect = rect_offset(menu->items[i].rect, shift, 0);
    }
    return rows;
}

void layout_popup(HMENU handle, HWND owner) {
    const MenuMetrics& m = menu_metrics();
    MeasuringDc dc;
    std::vector<PopupItemSize> sizes;
    for (std::size_t i = 0;; ++i) {
        Menu* menu = find_menu(handle);
        if (!menu || i >= menu->items.size())
            break;
        sizes.push_back(popup_item_size(handle, menu->items[i], owner, dc, m));
    }
    Menu* menu = find_menu(handle);
    if (!menu)
        return;
    // Drops the sizes of items the owner removed while measuring, so that sizes and items match in
    // number again.
    sizes.resize(menu->items.size());

    // Columns begin at a break; each is as wide as its widest item, tab parts aligned.
    int x = 0;
    int height = 0;
    std::size_t first = 0;
    while (first < menu->items.size()) {
        // Starting past the first item lets a column begin with a break without ending at once.
        std::size_t end = first + 1;
        while (end < menu->items.size() && !(menu->items[end].flags & (MF_MENUBREAK | MF_MENUBARBREAK)))
            ++end;
        int left = 0, right = 0;
        for (std::size_t i = first; i < end; ++i) {
            left = std::max(left, sizes[i].left);
            right = std::max(right, sizes[i].right);
        }
        if (first > 0 && (menu->items[first].flags & MF_MENUBARBREAK))
            x += 2; // room for the bar between the columns
        // Offset of the tab column from the item's left edge. With a check column of 16, texts up
        // to 40 wide and characters of 7 it is 70; tab parts 50 wide and an arrow column of 12
        // then make the column 132 wide, or 68 with no tab parts.
        int tab = m.check_column + left + 2 * m.char_width;
        int width = (right ? tab + right : m.check_column + left) + m.arrow_column;
        int y = 0;
        for (std::size_t i = first; i < end; ++i) {
            menu->items[i].rect = RECT{x, y, x + width, y + sizes[i].height};
            menu->items[i].tab_offset = tab;
            y += sizes[i].height;
        }
        height = std::max(height, y);
        x += width;
        first = end;
    }
    // show_popup_menu sizes the window from this and paint_popup the background, so the layout has
    // to come before both.
    menu->size = SIZE{x, height};
}

} // namespace kx::platform
