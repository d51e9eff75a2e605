// The LISTBOX class: its messages, with the Windows 3.1 numbers, packing and answers.
#include "user/controls/control_failure.h"
#include "user/controls/control_procedures.h"
#include "user/controls/control_states.h"
#include "user/controls/control_support.h"
#include "user/controls/directory_list.h"
#include "user/controls/list_box_input.h"

#include <algorithm>
#include <cstring>

namespace kx::platform {
namespace {

using list::ListBox;

// Both halves are signed, because during a capture the pointer can be left of or above the client
// area: 0xFFFB means -5.
POINT point_of(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// Only the low 16 bits count, with their sign, so 0xFFFF becomes -1. max_items keeps every real
// index within this range.
int index_of(WPARAM wParam) {
    return static_cast<SHORT>(wParam);
}

// Shrinks the box to a whole number of items, unless LBS_NOINTEGRALHEIGHT.
void fit_height(ListBox& box) {
    if ((box.style & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || box.combo)
        return;
    RECT client, outer;
    GetClientRect(box.window, &client);
    // With a client height of 100 and items of 16, extra is 4 and the client area shrinks to 96.
    // The division needs item_height to be set, so measure_items has to run before this.
    int extra = client.bottom % box.item_height;
    // A box lower than one item keeps its size; taking off the remainder would leave it no height
    // at all.
    if (extra == 0 || client.bottom < box.item_height)
        return;
    GetWindowRect(box.window, &outer);
    SetWindowPos(box.window, HWND(), 0, 0, outer.right - outer.left, outer.bottom - outer.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Nothing here knows the size of the caller's buffer. It must hold the length LB_GETTEXTLEN
// reports plus one byte for the terminator, or one LPARAM if the box keeps no strings.
LRESULT get_text(const ListBox& box, int index, LPARAM lParam) {
    if (!box.valid(index) || !lParam)
        return LB_ERR;
    const list::Item& item = box.items[std::size_t(index)];
    if (!box.has_strings()) {
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
        return sizeof item.data;
    }
    std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

// Without strings the search compares item data with lParam itself, and `exact` makes no
// difference.
LRESULT find(const ListBox& box, WPARAM start, LPARAM lParam, bool exact) {
    if (!box.has_strings()) {
        for (int k = 0; k < box.count(); ++k) {
            // The start item is tried last: from 3 in a list of 5 the order is 4, 0, 1, 2, 3, and
            // a start of -1 begins at item 0. A start below -1 can give a negative remainder,
            // which valid() skips.
            int i = (index_of(start) + 1 + k) % std::max(1, box.count());
            if (box.valid(i) && box.items[std::size_t(i)].data == lParam)
                return i;
        }
        return LB_ERR;
    }
    auto* text = reinterpret_cast<LPCSTR>(lParam);
    return box.find(index_of(start), text ? text : "", exact);
}

// Writes at most `most` indices in ascending order and returns how many it wrote; a null array
// gives 0.
LRESULT get_selected_items(const ListBox& box, WPARAM most, LPARAM lParam) {
    auto* out = reinterpret_cast<int*>(lParam);
    int n = 0;
    for (int i = 0; i < box.count() && n < int(most) && out; ++i)
        if (box.items[std::size_t(i)].selected)
            out[n++] = i;
    return n;
}

void set_tab_stops(ListBox& box, WPARAM count, LPARAM lParam) {
    const int* stops = reinterpret_cast<const int*>(lParam);
    // A null array or a count of 0 becomes an empty range, which clears the stops.
    box.tab_stops.assign(stops && count ? stops : nullptr, stops && count ? stops + count : nullptr);
    // The measure depends on the tab stops as well as on the font, so the same font is set again
    // once they change.
    box.set_font(box.font);
}

LRESULT set_item_height(ListBox& box, WPARAM index, LPARAM lParam) {
    int height = LOWORD(lParam);
    if (height <= 0 || height > 255)
        return LB_ERR;
    // Only a box with variable heights looks at the index. In other boxes the height applies to
    // all items at once, and the index is ignored.
    if (box.variable()) {
        if (!box.valid(index_of(index)))
            return LB_ERR;
        box.items[std::size_t(index_of(index))].height = height;
    } else {
        box.item_height = height;
        for (list::Item& item : box.items)
            item.height = height;
    }
    box.update_scroll_bars();
    box.invalidate();
    return LB_OKAY;
}

LRESULT list_message(ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
    bool single = box.selection_kind() == list::Selection::single;
    int index = index_of(wParam);
    std::string text;
    switch (message) {
    case LB_ADDSTRING: {
        // text_key fills `text` while it returns the data, so it needs a statement of its own:
        // inside the call to add, `text` could be read before it was filled.
        LPARAM data = box.text_key(lParam, text);
        return box.add(text, data);
    }
    case LB_INSERTSTRING: {
        LPARAM data = box.text_key(lParam, text);
        return box.insert(index, text, data);
    }
    case LB_DELETESTRING:
        return box.remove(index);
    case LB_RESETCONTENT:
        box.reset();
        return LB_OKAY;
    case LB_SETSEL: {
        // LB_SETSEL carries the index in lParam and the on/off flag in wParam, unlike its
        // neighbours. An index of -1 means all items and leaves the caret where it is.
        int which = static_cast<SHORT>(LOWORD(lParam));
        if (single || (which != -1 && !box.valid(which)))
            return LB_ERR;
        if (which == -1)
            box.select_range(0, box.count() - 1, wParam != 0);
        else
            box.set_selected(which, wParam != 0);
        if (which != -1)
            box.move_caret(which, false);
        return LB_OKAY;
    }
    case LB_SETCURSEL:
        if (!single)
            return LB_ERR;
        // This comes before the range check, so -1 reaches select_only too, although the answer is
        // then LB_ERR.
        box.select_only(index);
        if (!box.valid(index))
            return LB_ERR;
        box.move_caret(index, false);
        return index;
    case LB_GETSEL:
        return box.valid(index) ? (box.items[std::size_t(index)].selected ? 1 : 0) : LB_ERR;
    case LB_GETCURSEL:
        // A box with multiple selection has no one current item, so it answers with the caret, or
        // LB_ERR when empty.
        if (single)
            return box.current >= 0 ? box.current : LB_ERR;
        return box.count() ? box.caret : LB_ERR;
    case LB_GETTEXT:
        return get_text(box, index, lParam);
    case LB_GETTEXTLEN:
        if (!box.valid(index))
            return LB_ERR;
        return box.has_strings() ? static_cast<LRESULT>(box.items[std::size_t(index)].text.size())
                                 : static_cast<LRESULT>(sizeof(LPARAM));
    case LB_GETCOUNT:
        return box.count();
    case LB_SELECTSTRING: {
        if (!single)
            return LB_ERR;
        LRESULT found = find(box, wParam, lParam, false);
        // When nothing matches, the old selection and caret stay and LB_ERR goes back.
        if (found >= 0) {
            box.select_only(int(found));
            box.move_caret(int(found), false);
        }
        return found;
    }
    case LB_DIR:
        return add_directory_entries(box, wParam, reinterpret_cast<LPCSTR>(lParam));
    case LB_GETTOPINDEX:
        return box.top;
    case LB_SETTOPINDEX:
        if (!box.valid(index))
            return LB_ERR;
        box.scroll_to(index);
        return LB_OKAY;
    case LB_FINDSTRING:
        return find(box, wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
        return find(box, wParam, lParam, true);
    case LB_GETSELCOUNT:
        return single ? LB_ERR : box.selected_count();
    case LB_GETSELITEMS:
        return single ? LB_ERR : get_selected_items(box, wParam, lParam);
    case LB_SETTABSTOPS:
        if (!(box.style & LBS_USETABSTOPS))
            return FALSE;
        set_tab_stops(box, wParam, lParam);
        return TRUE;
    case LB_GETHORIZONTALEXTENT:
        return box.horizontal_extent;
    case LB_SETHORIZONTALEXTENT:
        box.horizontal_extent = wParam;
        box.update_scroll_bars();
        box.invalidate();
        return 0;
    case LB_SETCOLUMNWIDTH:
        box.column_width = std::max(1, int(wParam));
        box.scroll_to(box.top);
        box.invalidate();
        return 0;
    case LB_GETITEMRECT:
        if (!box.valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = box.item_rect(index);
        return LB_OKAY;
    case LB_GETITEMDATA:
        return box.valid(index) ? box.items[std::size_t(index)].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!box.valid(index))
            return LB_ERR;
        box.items[std::size_t(index)].data = lParam;
        return LB_OKAY;
    case LB_SELITEMRANGE:
        if (single)
            return LB_ERR;
        // The first item is in the low word and the last in the high word: 2 to 5 arrives as
        // 0x00050002.
        box.select_range(LOWORD(lParam), HIWORD(lParam), wParam != 0);
        return LB_OKAY;
    case LB_SETCARETINDEX:
        if (!box.valid(index))
            return LB_ERR;
        box.move_caret(index, false);
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return box.caret;
    case LB_SETITEMHEIGHT:
        return set_item_height(box, wParam, lParam);
    case LB_GETITEMHEIGHT:
        if (box.variable())
            return box.valid(index) ? box.items[std::size_t(index)].height : LB_ERR;
        return box.item_height;
    }
    return 0;
}

// Vertical bars and the bar of a multi-column box move the top item, a horizontal bar the pixels.
void scroll_by_bar(ListBox& box, bool vertical, WPARAM code, int pos) {
    bool by_items = vertical || box.multi_column();
    int rows = box.multi_column() ? box.rows_per_column() : 1;
    RECT client;
    GetClientRect(box.window, &client);
    // The bar of a multi-column box counts columns, so its position is multiplied by the rows:
    // position 3 with 10 rows per column means item 30. In one column `rows` is 1 and the position
    // is the item itself.
    ScrollSteps steps =
        by_items ? ScrollSteps{box.top, rows, box.multi_column() ? rows : std::max(1, box.visible_rows() - 1),
                               box.count(), pos * rows}
                 : ScrollSteps{box.x_offset, 8, std::max(1, int(client.right)), box.horizontal_extent, pos};
    auto target = scroll_target(code, steps);
    if (!target)
        return;
    if (by_items) {
        box.scroll_to(*target);
    } else {
        box.x_offset = std::clamp(*target, 0, std::max(0, box.horizontal_extent));
        box.update_scroll_bars();
        box.invalidate();
    }
}

LRESULT handle_list_box(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The state has to exist before the messages that follow, WM_CREATE among them, can find
        // it.
        make_state<ListBox>(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        return DefWindowProc(window, message, wParam, lParam);
    }
    ListBox* found = list::list_box_of(window);
    // Windows can send messages before WM_NCCREATE, when there is no state yet; they get the
    // default handling.
    if (!found)
        return DefWindowProc(window, message, wParam, lParam);
    ListBox& box = *found;
    // Every number in this range ends in list_message, which answers 0 to those it has no case
    // for; none goes on to DefWindowProc.
    if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT)
        return list_message(box, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        if (box.owner_drawn())
            box.reset(); // the owner frees what its items hold
        // `box` refers to the state dropped here and must not be used afterwards; the default
        // handling below needs only the window.
        drop_state<ListBox>(window);
        break;
    case WM_CREATE:
        // The order matters: fit_height divides by the item height, and the scroll bars depend on
        // the final size.
        box.measure_items();
        fit_height(box);
        box.update_scroll_bars();
        return 0;
    case WM_SIZE:
        box.scroll_to(box.top);
        box.invalidate();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even while redraw is off, because they validate the update
        // region; without them WM_PAINT would keep coming.
        HDC hdc = BeginPaint(window, &ps);
        if (box.redraw)
            box.paint(hdc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, so it is not filled first and does not flicker before
        // paint draws.
        return 1;
    case WM_SETFOCUS:
        box.focused = true;
        box.invalidate();
        box.notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus also ends a drag, so the capture is given back before the parent hears
        // of it.
        list::button_up(box);
        box.focused = false;
        box.invalidate();
        box.notify(LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        list::key_down(box, wParam);
        return 0;
    case WM_CHAR:
        list::character(box, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        list::button_down(box, point_of(lParam), wParam);
        return 0;
    case WM_MOUSEMOVE:
        list::mouse_moved(box, point_of(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        list::button_up(box);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so
        // it has to select and start tracking as well. LBN_DBLCLK follows only if an item is under
        // the pointer.
        list::button_down(box, point_of(lParam), wParam);
        if (box.item_at(point_of(lParam)) >= 0)
            box.notify(LBN_DBLCLK);
        return 0;
    case WM_GETDLGCODE:
        // In a dialog this keeps arrow keys and characters coming to the list, where they would
        // otherwise move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        box.set_font(HFONT(wParam));
        if (LOWORD(lParam))
            box.invalidate();
        return 0;
    case WM_GETFONT:
        return box.font.value();
    case WM_SETREDRAW:
        box.redraw = wParam != 0;
        // Paints that came while redraw was off were validated without drawing, so turning it on
        // again needs a full repaint.
        box.invalidate();
        return 0;
    case WM_ENABLE:
        box.invalidate();
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The scroll code is all of wParam, and the position is the low word of lParam, taken as
        // signed.
        scroll_by_bar(box, message == WM_VSCROLL, wParam, static_cast<SHORT>(LOWORD(lParam)));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Every message of the list's own runs out of space so, and tells the parent.
LRESULT answer_failure(HWND window, UINT message) {
    // This range must match the one in handle_list_box, so that exactly the messages list_message
    // handles answer with LB_ERRSPACE.
    if (message < LB_ADDSTRING || message > LB_FINDSTRINGEXACT)
        return message_failure(message);
    // The failure may come when the window has no state, and then there is no box to send the
    // notification.
    if (ListBox* box = list::list_box_of(window))
        box->notify(LBN_ERRSPACE);
    return LB_ERRSPACE;
}

} // namespace

LRESULT list_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return handle_or_answer(handle_list_box, answer_failure, window, message, wParam, lParam);
}

} // namespace kx::platform
