/*
 * Builds a combo box from a list window and, except in the drop-down list kind, an edit, and keeps
 * them in step. The list owns the items and the selection; the object holds handles, heights and
 * flags and asks the list by message when it needs the selection. Keys and the mouse over the open
 * list both end in select, which moves the list, refreshes the edit or field and tells the parent.
 * create_parts has to run before the methods that send to the list, and drop and close change the
 * dropped flag, the pop-up and the mouse capture as one.
 */
#include "user/controls/combo_box.h"

#include "user/controls/control_procedures.h"
#include "user/controls/control_states.h"
#include "user/controls/control_support.h"
#include "user/controls/font_measure.h"
#include "user/controls/list_box.h"
#include "user/frame_painter.h"
#include "user/system_colours.h"

#include <algorithm>

namespace kx::platform::combo {
namespace {

constexpr int field_padding = 6; // the edit or field is this much taller than a line of text

// LBS_NOTIFY is set for every kind because the combo box passes the list's notifications on to its
// own parent. LBS_NOINTEGRALHEIGHT stops the list from trimming itself to whole items, so the
// heights given by drop and lay_out stand.
DWORD list_style(DWORD combo_style) {
    DWORD style = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (combo_style & CBS_SORT)
        style |= LBS_SORT;
    if (combo_style & CBS_OWNERDRAWFIXED)
        style |= LBS_OWNERDRAWFIXED;
    if (combo_style & CBS_OWNERDRAWVARIABLE)
        style |= LBS_OWNERDRAWVARIABLE;
    if (combo_style & CBS_HASSTRINGS)
        style |= LBS_HASSTRINGS;
    if (combo_style & CBS_DISABLENOSCROLL)
        style |= LBS_DISABLENOSCROLL;
    return style;
}

RECT client_of(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

} // namespace

ComboBox* combo_of(HWND window) {
    return find_state<ComboBox>(window);
}

ComboBox::ComboBox(HWND w, const CREATESTRUCT& cs) : window(w), style(static_cast<DWORD>(cs.style)) {
    // lay_out shrinks a drop-down box to its field, so the height asked for at creation has to be
    // kept now for drop to use.
    drop_height = cs.cy;
}

// A simple box answers with an empty rectangle, which contains no point, so press can test it
// without asking for the kind.
RECT ComboBox::button() const {
    if (simple())
        return RECT{};
    RECT r = client_of(window);
    return RECT{r.right - GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom};
}

void ComboBox::create_parts(HINSTANCE instance) {
    field_height = measure_font(window, font, {}).height + field_padding;
    if (kind() != CBS_DROPDOWNLIST) {
        DWORD edit_style = WS_CHILD | WS_VISIBLE | WS_BORDER |
                           ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                           ((style & CBS_OEMCONVERT) ? ES_OEMCONVERT : 0);
        edit =
            CreateWindow("EDIT", "", edit_style, 0, 0, 0, 0, window, HMENU(WORD(edit_id)), instance, nullptr);
        // The edit holds the focus itself and gets the keys first; this procedure offers them to
        // key_down before the edit sees them.
        SetWindowProc(edit, &combo_edit_procedure);
    }
    // A child would be clipped to the combo box's client area; a pop-up can extend past it.
    DWORD placement = simple() ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    // The combo box's handle travels as the creation parameter, and combo_list_procedure takes it
    // up at WM_NCCREATE.
    list = CreateWindow("COMBOLBOX", "", placement | list_style(style), 0, 0, 0, 0, window,
                        simple() ? HMENU(WORD(list_id)) : HMENU(), instance,
                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(window.value())));
    lay_out();
}

void ComboBox::lay_out() {
    RECT r = client_of(window);
    if (!simple()) {
        RECT outer;
        GetWindowRect(window, &outer);
        int frame = (outer.bottom - outer.top) - r.bottom;
        // SetWindowPos leads to WM_SIZE and so back into this method; the test ends that recursion
        // once the client height is right. With a 22-pixel field and a 2-pixel frame the window is
        // made 24 high.
        if (r.bottom != field_height)
            SetWindowPos(window, HWND(), 0, 0, outer.right - outer.left, field_height + frame,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        r = client_of(window);
    }
    if (edit)
        MoveWindow(edit, 0, 0, simple() ? r.right : button().left, field_height, TRUE);
    // A simple box shorter than its field gives the list height 0, not a negative one: 15 - 22
    // becomes 0.
    if (simple())
        MoveWindow(list, 0, field_height, r.right, std::max(0, int(r.bottom) - field_height), TRUE);
}

void ComboBox::set_font(HFONT new_font) {
    font = new_font;
    // This replaces any field height set earlier through CB_SETITEMHEIGHT, and must come before
    // lay_out, which uses it.
    field_height = measure_font(window, font, {}).height + field_padding;
    if (edit)
        SendMessage(edit, WM_SETFONT, font.value(), FALSE);
    SendMessage(list, WM_SETFONT, font.value(), FALSE);
    lay_out();
    InvalidateRect(window, nullptr, TRUE);
}

void ComboBox::drop(bool by_mouse) {
    if (dropped || !has_list_popup())
        return;
    // The parent is told before the list is measured and shown, so items it adds while handling
    // this are counted in.
    notify(CBN_DROPDOWN);
    RECT r;
    GetWindowRect(window, &r);
    int item = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // With a drop height of 120 and a closed box of 24 the list gets 96. The lower bound leaves
    // room for one item when the box was created too short.
    int height = std::max(drop_height - (r.bottom - r.top), item + 2);
    // The list opens upwards when it would pass the bottom of the screen: on 480 lines, a box from
    // 436 to 460 with a 96-pixel list puts it at 340.
    int top = r.bottom + height <= GetSystemMetrics(SM_CYSCREEN) ? r.bottom : r.top - height;
    SetWindowPos(list, HWND_TOP, r.left, top, r.right - r.left, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    dropped = true;
    if (list::ListBox* box = list::list_box_of(list)) {
        // After a press on the arrow the button is still down, so dragging into the list selects
        // at once.
        box->tracking = by_mouse;
        box->make_visible(selection());
    }
    // With the capture, clicks outside the list also reach list_mouse, which closes it.
    SetCapture(list);
    InvalidateRect(window, nullptr, FALSE);
}

void ComboBox::close(bool accepted) {
    if (!dropped)
        return;
    // Cleared before the calls below, since a parent that moves the focus while being notified
    // leads back here, and the nested call must return at once.
    dropped = false;
    if (list::ListBox* box = list::list_box_of(list))
        box->tracking = false;
    if (GetCapture() == list)
        ReleaseCapture();
    SetWindowPos(list, HWND(), 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    notify(accepted ? CBN_SELENDOK : CBN_SELENDCANCEL);
    notify(CBN_CLOSEUP);
    if (edit && focused)
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    InvalidateRect(window, nullptr, FALSE);
}

int ComboBox::selection() const {
    return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
}

std::string ComboBox::selected_text() const {
    int index = selection();
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (index < 0 || length < 0)
        return {};
    // For a list without strings LB_GETTEXT writes the item's data instead of text, so the buffer
    // has room for that value too; the last line then answers with an empty string.
    std::string text(std::size_t(length) + sizeof(LPARAM) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    list::ListBox* box = list::list_box_of(list);
    return box && box->has_strings() ? std::string(text.c_str()) : std::string();
}

void ComboBox::show_selection() {
    if (edit) {
        // Without the flag the edit's EN_CHANGE would run follow_edit, which takes the first item
        // with that prefix: choosing "abc" could jump to an earlier "abcd".
        syncing = true;
        SetWindowText(edit, selected_text().c_str());
        syncing = false;
        if (focused)
            SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
    InvalidateRect(window, nullptr, FALSE);
}

void ComboBox::select(int index, bool by_user) {
    SendMessage(list, LB_SETCURSEL, WPARAM(index), 0);
    show_selection();
    if (by_user)
        notify(CBN_SELCHANGE);
}

void ComboBox::focus_arrived() {
    if (focused)
        return;
    focused = true;
    if (edit)
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    InvalidateRect(window, nullptr, FALSE);
    notify(CBN_SETFOCUS);
}

void ComboBox::focus_left() {
    if (!focused)
        return;
    // Cleared before close, so that close does not select the edit's text again.
    focused = false;
    close(false);
    InvalidateRect(window, nullptr, FALSE);
    notify(CBN_KILLFOCUS);
}

bool ComboBox::key_down(WPARAM key, bool alt) {
    if ((alt && (key == VK_DOWN || key == VK_UP)) || key == VK_F4) {
        if (has_list_popup())
            toggle(false);
        // In a simple box these keys are not taken and go on to the edit.
        return has_list_popup();
    }
    if (dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        close(key == VK_RETURN);
        return true;
    }
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    int current = selection();
    int item_height = std::max(1, int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)));
    // One item of the old page stays in view: a 96-pixel list of 16-pixel items moves by 5.
    int page = std::max(1, int(client_of(list).bottom) / item_height - 1);
    int target;
    switch (key) {
    case VK_UP:
        target = current - 1;
        break;
    case VK_DOWN:
        target = current + 1;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = current + page;
        break;
    case VK_HOME:
    case VK_END:
        if (edit)
            return false; // the edit's own
        target = key == VK_HOME ? 0 : count - 1;
        break;
    default:
        return false;
    }
    // The key still counts as handled, and clamp below must not be given an upper bound of -1.
    if (count == 0)
        return true;
    target = std::clamp(current < 0 && key == VK_DOWN ? 0 : target, 0, count - 1);
    if (target != current)
        select(target, true);
    return true;
}

void ComboBox::paint(HDC hdc) {
    RECT r = client_of(window);
    HBRUSH background = control_brush(window, hdc, CTLCOLOR_EDIT);
    FillRect(hdc, &r, background);
    if (simple())
        return;
    FramePainter p(hdc);
    RECT arrow = button();
    p.raised(RECT{arrow.left + 1, arrow.top + 1, arrow.right - 1, arrow.bottom - 1});
    p.outline(arrow, COLOR_WINDOWFRAME);
    int colour = IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_BTNSHADOW;
    p.triangle(centre(arrow.left, arrow.right) - 1, centre(arrow.top, arrow.bottom) - 2, 4, true, colour);
    if (edit)
        return;
    // The field of a drop-down list: the selected item, highlighted while the box has the focus.
    RECT field{0, 0, arrow.left + 1, r.bottom};
    p.outline(field, COLOR_WINDOWFRAME);
    RECT inside{field.left + 2, field.top + 2, field.right - 2, field.bottom - 2};
    // While the list is down, it shows the selection itself.
    bool highlight = focused && !dropped;
    if (highlight)
        FillRect(hdc, &inside, system_brush(COLOR_HIGHLIGHT));
    HGDIOBJ old = SelectObject(hdc, font_or_system(font));
    SetBkMode(hdc, TRANSPARENT);
    if (highlight)
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    else if (!IsWindowEnabled(window))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = selected_text();
    RECT text_area{inside.left + 1, inside.top, inside.right, inside.bottom};
    DrawText(hdc, text.c_str(), int(text.size()), &text_area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, old);
    if (highlight)
        DrawFocusRect(hdc, &inside);
}

void ComboBox::notify(int code) const {
    notify_parent(window, WORD(code));
}

void list_mouse(ComboBox& combo, UINT message, POINT p) {
    list::ListBox* box = list::list_box_of(combo.list);
    if (!box)
        return;
    RECT client = client_of(combo.list);
    bool inside = PtInRect(&client, p);
    int item = inside ? box->item_at(p) : -1;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!inside) {
            combo.close(false); // a click anywhere else closes the list, and goes no further
            return;
        }
        box->tracking = true;
        if (item >= 0 && item != combo.selection())
            combo.select(item, true);
        break;
    case WM_MOUSEMOVE:
        if (box->tracking && item >= 0 && item != combo.selection())
            combo.select(item, true);
        break;
    // A release outside the items leaves the list down, so a click on the arrow opens it and keeps
    // it open.
    case WM_LBUTTONUP:
        if (box->tracking && item >= 0)
            combo.close(true);
        box->tracking = false;
        break;
    }
}

} // namespace kx::platform::combo
