/*
 * Keeps the items of a list box with their selection, caret and scroll position, and draws them.
 * Changes to items go through insert and remove, which shift the stored indexes, refresh the
 * scroll bars and ask for a repaint. User choices go through choose, which updates the selection,
 * moves the caret into view and notifies. Layout starts from top, the first visible item:
 * item_rect gives positions relative to it, and painting, hit testing and scrolling into view
 * build on that. Owner-drawn boxes send their owner messages in the middle of these steps.
 */
#include "user/controls/list_box.h"

#include "kernel/profile_text.h"
#include "user/controls/control_states.h"
#include "user/controls/control_support.h"
#include "user/controls/font_measure.h"
#include "user/system_colours.h"

#include <algorithm>

namespace kx::platform::list {
namespace {

constexpr int text_margin = 2;

RECT client_of(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

} // namespace

// Bytes are compared after upper-casing, as unsigned values so that accented letters sort after
// ASCII. When one text is the beginning of the other, the shorter comes first: "abc" is less than
// "ABCD".
int compare_ignoring_case(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(upper_case_1252(a[i]));
        auto cb = static_cast<unsigned char>(upper_case_1252(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && compare_ignoring_case(text.substr(0, prefix.size()), prefix) == 0;
}

ListBox* list_box_of(HWND window) {
    return find_state<ListBox>(window);
}

ListBox::ListBox(HWND w, const CREATESTRUCT& cs, HWND combo_box)
    : window(w), style(static_cast<DWORD>(cs.style)), combo(combo_box) {
    redraw = !(style & LBS_NOREDRAW);
}

// Extended selection wins when both style bits are set.
Selection ListBox::selection_kind() const {
    if (style & LBS_EXTENDEDSEL)
        return Selection::extended;
    return (style & LBS_MULTIPLESEL) ? Selection::multiple : Selection::single;
}

bool ListBox::has_strings() const {
    return !owner_drawn() || (style & LBS_HASSTRINGS);
}

// The window that owner-drawn items are drawn, measured, compared and deleted by, and the
// control they are told about: a combo box's own parent and the combo box itself.
struct OwnerOf {
    HWND owner;
    HWND control;
    UINT type;
};
static OwnerOf owner_of(const ListBox& box) {
    if (box.combo)
        return {GetParent(box.combo), box.combo, ODT_COMBOBOX};
    return {GetParent(box.window), box.window, ODT_LISTBOX};
}

// Without strings the order is the owner's to decide, by the items' data. The answer is cut to a
// signed 16-bit value, so that a -1 returned in a word is still negative.
int ListBox::compare(const Item& a, const Item& b) const {
    if (has_strings())
        return compare_ignoring_case(a.text, b.text);
    OwnerOf o = owner_of(*this);
    COMPAREITEMSTRUCT cis{o.type, UINT(GetDlgCtrlID(o.control)), o.control, UINT(-1), a.data, 0, b.data};
    return static_cast<int>(
        static_cast<SHORT>(SendMessage(o.owner, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis))));
}

// With strings, lParam is a text, copied to the parameter, and the data is 0; without them, lParam
// itself is the item's data and the text is left alone.
LPARAM ListBox::text_key(LPARAM lParam, std::string& text) const {
    if (has_strings()) {
        auto* s = reinterpret_cast<LPCSTR>(lParam);
        text = s ? s : "";
        return 0;
    }
    return lParam;
}

int ListBox::add(std::string_view text, LPARAM data) {
    int index = count();
    if (style & LBS_SORT) {
        Item probe{std::string(text), data};
        // The upper bound puts an item after those equal to it, so equal items keep the order in
        // which they were added. The search needs the list to be sorted already; insert at a given
        // index does not check that.
        auto at = std::upper_bound(items.begin(), items.end(), probe,
                                   [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
        index = int(at - items.begin());
    }
    return insert(index, text, data);
}

int ListBox::insert(int index, std::string_view text, LPARAM data) {
    // An index of -1 appends, and one equal to the count does the same.
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return LB_ERR;
    if (count() >= max_items) {
        notify(LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    Item item{std::string(text), data};
    item.height = item_height;
    items.insert(items.begin() + index, item);
    if (variable()) {
        OwnerOf o = owner_of(*this);
        MEASUREITEMSTRUCT mis{o.type, UINT(GetDlgCtrlID(o.control)), UINT(index), 0, UINT(item_height), data};
        SendMessage(o.owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        // The owner may have changed the list while it answered, so the index is checked again
        // before the height is stored.
        if (valid(index))
            items[std::size_t(index)].height = std::max(1, int(mis.itemHeight));
    }
    // Items at or after the index have moved down by one, and the selected item and the caret move
    // with them. The first item of an empty list leaves the caret at 0, where that item now is.
    if (current >= index)
        ++current;
    if (caret >= index && count() > 1)
        ++caret;
    update_scroll_bars();
    invalidate();
    return index;
}

int ListBox::remove(int index) {
    if (!valid(index))
        return LB_ERR;
    // A copy, because the owner is told the item's data after it has left the list.
    Item gone = items[std::size_t(index)];
    items.erase(items.begin() + index);
    if (owner_drawn()) {
        OwnerOf o = owner_of(*this);
        DELETEITEMSTRUCT dis{o.type, UINT(GetDlgCtrlID(o.control)), UINT(index), o.control, gone.data};
        SendMessage(o.owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    if (current == index)
        current = -1;
    else if (current > index)
        --current;
    // A caret on the removed item keeps its number and so lands on the item that followed. With
    // the last of five removed, caret 4 would be past the end and becomes 3.
    if (caret > index || caret >= count())
        caret = std::max(0, caret - 1);
    anchor = std::min(anchor, std::max(0, count() - 1));
    // A shorter list may no longer fill the window from the old top; scrolling to the same top
    // applies the new limit.
    scroll_to(top);
    update_scroll_bars();
    invalidate();
    return count();
}

void ListBox::reset() {
    // Removing from the end shifts no other item, and the owner of owner-drawn items gets a
    // WM_DELETEITEM for each.
    while (!items.empty())
        remove(count() - 1);
    top = caret = anchor = 0;
    current = -1;
    update_scroll_bars();
    invalidate();
}

int ListBox::find(int start, std::string_view prefix, bool exact) const {
    int n = count();
    if (n == 0)
        return LB_ERR;
    // The search begins after start and wraps round, so the start item itself is looked at last.
    // With 5 items and start 3 the order is 4, 0, 1, 2, 3. A start out of range begins at item 0.
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const Item& item = items[std::size_t((first + k) % n)];
        bool match = has_strings() ? (exact ? compare_ignoring_case(item.text, prefix) == 0
                                            : starts_with_ignoring_case(item.text, prefix))
                                   : false;
        if (match)
            return (first + k) % n;
    }
    return LB_ERR;
}

// An index that is not in the list, such as -1, clears the whole selection.
void ListBox::select_only(int index) {
    for (int i = 0; i < count(); ++i)
        items[std::size_t(i)].selected = i == index;
    current = valid(index) ? index : -1;
    invalidate();
}

void ListBox::set_selected(int index, bool on) {
    // An unchanged item causes no repaint.
    if (valid(index) && items[std::size_t(index)].selected != on) {
        items[std::size_t(index)].selected = on;
        invalidate();
    }
}

void ListBox::select_range(int first, int last, bool on) {
    // The anchor may lie below the other end, so the two are put in order, then clipped to the
    // list.
    if (first > last)
        std::swap(first, last);
    for (int i = std::max(0, first); i <= std::min(last, count() - 1); ++i)
        set_selected(i, on);
}

int ListBox::selected_count() const {
    return int(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.selected; }));
}

void ListBox::move_caret(int index, bool) {
    if (!valid(index))
        return;
    caret = index;
    make_visible(index);
    invalidate();
}

void ListBox::choose(int index, bool extend, bool toggle, bool by_user) {
    if (!valid(index))
        return;
    // The flags are copied beforehand so that the end of the method can tell whether the selection
    // really changed.
    auto before = items;
    int before_current = current;
    switch (selection_kind()) {
    case Selection::single:
        select_only(index);
        break;
    case Selection::multiple:
        if (toggle)
            set_selected(index, !items[std::size_t(index)].selected);
        break;
    case Selection::extended:
        // Extending selects from the anchor to the index and leaves the anchor alone, so the next
        // extension starts from the same item. Unless toggle is set too, everything else is
        // deselected first.
        if (extend) {
            if (!toggle)
                select_only(-1);
            select_range(anchor, index, true);
        } else if (toggle) {
            set_selected(index, !items[std::size_t(index)].selected);
            anchor = index;
        } else {
            select_only(index);
            anchor = index;
        }
        break;
    }
    move_caret(index, by_user);
    bool changed = current != before_current ||
                   !std::equal(items.begin(), items.end(), before.begin(), before.end(),
                               [](const Item& a, const Item& b) { return a.selected == b.selected; });
    // Changes made by the program are not reported. A multiple-selection box reports each user
    // choice, even one that only moved the caret.
    if (by_user && (changed || selection_kind() == Selection::multiple))
        notify(LBN_SELCHANGE);
}

void ListBox::set_font(HFONT new_font) {
    font = new_font;
    FontMeasure measured = measure_font(window, font, tab_stops);
    measure = measured.measure;
    // Only a width not yet set is derived from the font; once set, it outlasts later fonts.
    if (column_width == 0)
        column_width = 15 * measured.ave_char_width;
    // Owner-drawn items keep the height their owner gave them.
    if (!owner_drawn()) {
        item_height = measured.height;
        for (Item& item : items)
            item.height = item_height;
    }
    update_scroll_bars();
    invalidate();
}

// Owner-drawn boxes ask their owner for the height of their items: a fixed one once.
void ListBox::measure_items() {
    // The font's height is what an owner is offered as a starting value. Boxes with variable
    // heights stop below, since insert asks for each item separately.
    item_height = measure_font(window, font, {}).height;
    set_font(font);
    if (!owner_drawn() || variable())
        return;
    OwnerOf o = owner_of(*this);
    MEASUREITEMSTRUCT mis{o.type, UINT(GetDlgCtrlID(o.control)), 0, 0, UINT(item_height), 0};
    SendMessage(o.owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    item_height = std::max(1, int(mis.itemHeight));
}

int ListBox::rows_per_column() const {
    return std::max(1, client_of(window).bottom / std::max(1, item_height));
}

int ListBox::visible_rows() const {
    int height = client_of(window).bottom;
    if (!variable())
        return std::max(1, height / std::max(1, item_height));
    // Only items that fit completely are counted: three of height 20 in a window of 50 give 2. The
    // answer is at least 1, so that paging moves.
    int rows = 0, y = 0;
    for (int i = top; i < count() && y + items[std::size_t(i)].height <= height; ++i, ++rows)
        y += items[std::size_t(i)].height;
    return std::max(1, rows);
}

RECT ListBox::item_rect(int index) const {
    RECT client = client_of(window);
    if (multi_column()) {
        int rows = rows_per_column();
        // Division rounds toward zero, so items before top need a rounding of their own. With 5
        // rows and top 10, item 8 gives column -((2 + 4) / 5) = -1 and row 8 - 10 + 5 = 3.
        int column = (index - top) >= 0 ? (index - top) / rows : -((top - index + rows - 1) / rows);
        int row = index - top - column * rows;
        int x = column * column_width;
        return RECT{x, row * item_height, x + column_width, (row + 1) * item_height};
    }
    int width = std::max<int>(client.right, horizontal_extent);
    int y = 0;
    if (variable()) {
        // Heights differ from item to item, so they are added up from top to the index, or
        // subtracted when the index lies above it.
        for (int i = top; i < index; ++i)
            y += items[std::size_t(i)].height;
        for (int i = index; i < top; ++i)
            y -= items[std::size_t(i)].height;
    } else {
        y = (index - top) * item_height;
    }
    int height = variable() && valid(index) ? items[std::size_t(index)].height : item_height;
    return RECT{-x_offset, y, width - x_offset, y + height};
}

int ListBox::item_at(POINT p) const {
    if (multi_column()) {
        int rows = rows_per_column();
        // With 5 rows, columns 100 wide, items 16 high and top 5, the point (130, 40) is in column
        // 1, row 2: item 5 + 5 + 2 = 12. The strip below the last whole row counts as that row.
        int index = top + (p.x / std::max(1, column_width)) * rows + std::min(rows - 1, p.y / item_height);
        return p.x >= 0 && p.y >= 0 && valid(index) ? index : -1;
    }
    if (p.y < 0)
        return -1;
    for (int i = top; i < count(); ++i) {
        RECT r = item_rect(i);
        if (p.y < r.bottom)
            return i;
        if (r.top > client_of(window).bottom)
            break;
    }
    return -1;
}

void ListBox::scroll_to(int new_top) {
    int last_top = 0;
    if (multi_column()) {
        int rows = rows_per_column();
        int columns = std::max(1, client_of(window).right / std::max(1, column_width));
        int total_columns = (count() + rows - 1) / rows;
        last_top = std::max(0, total_columns - columns) * rows;
        // The top is kept at the first item of a column, which item_rect relies on. With 5 rows, a
        // request for 12 becomes 10.
        new_top = (std::clamp(new_top, 0, last_top) / rows) * rows;
    } else {
        int saved = top;
        top = std::max(0, count() - 1);
        int rows_at_end = 0, y = 0, height = client_of(window).bottom;
        // Counts back from the last item how many fill the window; the first of them is the
        // furthest top. Ten items 16 high in a window of 100 leave 6 at the end, so the last top
        // is 4. An item taller than the window still counts as one.
        for (int i = count() - 1; i >= 0; --i) {
            int h = variable() ? items[std::size_t(i)].height : item_height;
            if (y + h > height && rows_at_end > 0)
                break;
            y += h;
            ++rows_at_end;
        }
        top = saved;
        last_top = std::max(0, count() - rows_at_end);
        new_top = std::clamp(new_top, 0, last_top);
    }
    if (new_top != top) {
        top = new_top;
        invalidate();
    }
    update_scroll_bars();
}

// An item already in view causes no scrolling. With 5 rows, 2 columns and top 0, item 12 asks for
// 12 - 5 = 7, which scroll_to rounds to 5, and the item is in the second column.
void ListBox::make_visible(int index) {
    if (!valid(index))
        return;
    if (multi_column()) {
        int rows = rows_per_column();
        int columns = std::max(1, client_of(window).right / std::max(1, column_width));
        if (index < top)
            scroll_to(index);
        else if (index >= top + columns * rows)
            scroll_to(index - (columns - 1) * rows);
        return;
    }
    if (index < top) {
        scroll_to(index);
        return;
    }
    // Scrolls down one item at a time, as heights may vary. An item taller than the window ends
    // the loop once it is on top.
    while (index > top && item_rect(index).bottom > client_of(window).bottom) {
        int before = top;
        scroll_to(top + 1);
        // scroll_to refuses to go past the last top; without this check the loop would not end.
        if (top == before)
            break;
    }
}

void ListBox::update_scroll_bars() {
    if (multi_column()) {
        if (!(style & WS_HSCROLL))
            return;
        int rows = rows_per_column();
        int columns = std::max(1, client_of(window).right / std::max(1, column_width));
        int total = (count() + rows - 1) / rows;
        SetScrollRange(window, SB_HORZ, 0, std::max(0, total - columns), FALSE);
        SetScrollPos(window, SB_HORZ, top / rows, TRUE);
        return;
    }
    if (style & WS_VSCROLL) {
        int rows =
            variable() ? visible_rows() : std::max(1, client_of(window).bottom / std::max(1, item_height));
        int last = std::max(0, count() - rows);
        // Windows hides a bar whose range is empty. A range of 0 to 1 keeps it visible, and it is
        // disabled instead.
        if (last == 0 && (style & LBS_DISABLENOSCROLL)) {
            SetScrollRange(window, SB_VERT, 0, 1, FALSE);
            EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH);
        } else {
            EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH);
            SetScrollRange(window, SB_VERT, 0, last, FALSE);
        }
        SetScrollPos(window, SB_VERT, top, TRUE);
    }
    if (style & WS_HSCROLL) {
        // An extent of 300 in a window of 200 leaves 100 to scroll. When the window grows, the
        // offset is drawn back to what is left.
        int room = std::max(0, horizontal_extent - client_of(window).right);
        x_offset = std::min(x_offset, room);
        SetScrollRange(window, SB_HORZ, 0, room, FALSE);
        SetScrollPos(window, SB_HORZ, x_offset, TRUE);
    }
}

void ListBox::invalidate() {
    if (redraw)
        InvalidateRect(window, nullptr, FALSE);
}

// Selection, double-click and cancel codes need LBS_NOTIFY; other codes, such as LBN_ERRSPACE, are
// sent without it. Inside a combo box they go to the combo box, not to the parent window.
void ListBox::notify(int code) const {
    bool needs_notify = code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_SELCANCEL;
    if (needs_notify && !(style & LBS_NOTIFY))
        return;
    if (combo)
        SendMessage(combo, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)),
                    MAKELPARAM(window.value(), WORD(code)));
    else
        notify_parent(window, WORD(code));
}

void ListBox::draw_item(HDC hdc, int index, UINT action) {
    const Item& item = items[std::size_t(index)];
    RECT r = item_rect(index);
    bool show_focus = focused && index == caret;
    if (owner_drawn()) {
        OwnerOf o = owner_of(*this);
        UINT state = (item.selected ? ODS_SELECTED : 0) | (show_focus ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
        DRAWITEMSTRUCT dis{
            o.type, UINT(GetDlgCtrlID(o.control)), UINT(index), action, state, o.control, hdc, r, item.data};
        SendMessage(o.owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // Read before the highlight colour is set, since this colour is put back after the item for
    // the ones that follow.
    COLORREF normal = IsWindowEnabled(window) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    if (item.selected) {
        FillRect(hdc, &r, system_brush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(hdc, normal);
    }
    // Saved after the colour change, so restoring removes the clip but not the text colour, which
    // is reset by hand below.
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    // Runs between tabs, each where the text logic puts it.
    std::string_view text = item.text;
    bool tabs = style & LBS_USETABSTOPS;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !(tabs && text[i] == '\t'))
            continue;
        // Measured from the start of the text, because a tab's width depends on its position. In
        // "a\tb" the second run starts where "a\t" ends.
        int x = r.left + text_margin + measure.advance(text.substr(0, start));
        TextOut(hdc, x, r.top, text.data() + start, int(i - start));
        start = i + 1;
    }
    RestoreDC(hdc, saved);
    SetTextColor(hdc, normal);
    if (show_focus)
        DrawFocusRect(hdc, &r);
}

void ListBox::paint(HDC hdc) {
    // The list inside a combo box asks for its colours in the name of the combo box.
    HBRUSH background = control_brush(combo ? combo : window, hdc, CTLCOLOR_LISTBOX);
    RECT client = client_of(window);
    FillRect(hdc, &client, background);
    HGDIOBJ old = SelectObject(hdc, font_or_system(font));
    // Text is drawn without a background of its own, so the highlight filled behind a selected
    // item stays visible.
    SetBkMode(hdc, TRANSPARENT);
    for (int i = top; i < count(); ++i) {
        RECT r = item_rect(i);
        if (r.top >= client.bottom && (!multi_column() || r.left >= client.right))
            break;
        // Items partly in view are drawn too; the window clips the rest.
        if (r.left < client.right && r.top < client.bottom)
            draw_item(hdc, i, ODA_DRAWENTIRE);
    }
    SelectObject(hdc, old);
}

} // namespace kx::platform::list
