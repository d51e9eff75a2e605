// The COMBOBOX class, its list (COMBOLBOX) and its edit: messages with the Windows 3.1 numbers,
// packing and answers.
#include "user/controls/combo_box.h"
#include "user/controls/control_failure.h"
#include "user/controls/control_procedures.h"
#include "user/controls/control_states.h"
#include "user/controls/list_box.h"
#include "user/text_copy.h"

#include <cstring>

namespace kx::platform {
namespace {

using combo::ComboBox;

// The casts through SHORT keep the sign: with the capture set, a point left of or above the window
// has negative coordinates, and 0xFFFE must become -2, not 65534.
POINT point_of(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The CB_ messages that are the list's LB_ ones.
UINT list_message_of(UINT message) {
    // These messages take the same wParam and lParam in both families, so the caller forwards them
    // unchanged. The 0 at the end means that the combo box has to answer the message itself.
    switch (message) {
    case CB_ADDSTRING:
        return LB_ADDSTRING;
    case CB_INSERTSTRING:
        return LB_INSERTSTRING;
    case CB_DELETESTRING:
        return LB_DELETESTRING;
    case CB_DIR:
        return LB_DIR;
    case CB_GETCOUNT:
        return LB_GETCOUNT;
    case CB_GETCURSEL:
        return LB_GETCURSEL;
    case CB_GETLBTEXT:
        return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
        return LB_GETTEXTLEN;
    case CB_FINDSTRING:
        return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT:
        return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA:
        return LB_GETITEMDATA;
    case CB_SETITEMDATA:
        return LB_SETITEMDATA;
    }
    return 0;
}

// Typing in the edit moves the list to the first item that starts with the text.
void follow_edit(ComboBox& c) {
    // At most 255 characters of the edit's text take part in the search.
    char text[256] = {};
    GetWindowText(c.edit, text, sizeof text);
    // Starting at -1 searches from the first item. When nothing matches the result is negative,
    // and passing it to LB_SETCURSEL clears the selection, so the list does not keep an item that
    // the typed text no longer fits.
    LRESULT found = SendMessage(c.list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    SendMessage(c.list, LB_SETCURSEL, WPARAM(found), 0);
}

// Turns what the edit and the list report into the combo box's own notifications. The edit's focus
// changes stand for those of the whole box, because the combo window hands the focus on to it.
void part_notification(ComboBox& c, HWND part, WORD code) {
    if (part == c.edit) {
        switch (code) {
        case EN_SETFOCUS:
            c.focus_arrived();
            break;
        case EN_KILLFOCUS:
            c.focus_left();
            break;
        case EN_CHANGE:
            if (!c.syncing) {
                // The list follows first, so a parent that asks for the selection while handling
                // CBN_EDITCHANGE gets the one that belongs to the new text.
                follow_edit(c);
                c.notify(CBN_EDITCHANGE);
            }
            break;
        case EN_UPDATE:
            if (!c.syncing)
                c.notify(CBN_EDITUPDATE);
            break;
        case EN_ERRSPACE:
            c.notify(CBN_ERRSPACE);
            break;
        }
        return;
    }
    // LBN_ERRSPACE is negative, while the code arrives as an unsigned word; without the cast that
    // case would not match.
    switch (static_cast<SHORT>(code)) {
    case LBN_SELCHANGE:
        c.show_selection();
        c.notify(CBN_SELCHANGE);
        break;
    case LBN_DBLCLK:
        c.notify(CBN_DBLCLK);
        break;
    case LBN_ERRSPACE:
        c.notify(CBN_ERRSPACE);
        break;
    }
}

// Messages that the list can answer alone are forwarded first. Those that change the selection are
// handled below, because the edit or field has to be refreshed afterwards.
LRESULT combo_message(ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    if (UINT list_message = list_message_of(message))
        return SendMessage(c.list, list_message, wParam, lParam);
    switch (message) {
    case CB_GETEDITSEL:
        return c.edit ? SendMessage(c.edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL:
        if (!c.edit)
            return CB_ERR;
        SendMessage(c.edit, EM_SETSEL, 0, lParam);
        return TRUE;
    case CB_LIMITTEXT:
        if (!c.edit)
            return CB_ERR;
        SendMessage(c.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_RESETCONTENT:
        SendMessage(c.list, LB_RESETCONTENT, 0, 0);
        // The list has no selection now, so this empties the edit or the field.
        c.show_selection();
        return CB_OKAY;
    // A selection set by the program sends no CBN_SELCHANGE. An index of -1 clears the selection,
    // and the text with it.
    case CB_SETCURSEL: {
        LRESULT result = SendMessage(c.list, LB_SETCURSEL, wParam, 0);
        c.show_selection();
        return result;
    }
    case CB_SELECTSTRING: {
        LRESULT result = SendMessage(c.list, LB_SELECTSTRING, wParam, lParam);
        // A failed search leaves the shown text alone.
        if (result >= 0)
            c.show_selection();
        return result;
    }
    case CB_SHOWDROPDOWN:
        // Opened by message, the list does not track the mouse: moves select nothing until a
        // button is pressed in it. Hiding it this way counts as accepting the selection.
        if (wParam)
            c.drop(false);
        else
            c.close(true);
        return TRUE;
    case CB_GETDROPPEDCONTROLRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) {
            GetWindowRect(c.window, r);
            // The window itself is only as high as the field, so the dropped height is put in: top
            // 100 and drop height 120 give bottom 220, whether or not the list is down.
            if (c.has_list_popup())
                r->bottom = r->top + c.drop_height;
        }
        return CB_OKAY;
    case CB_SETITEMHEIGHT:
        // Index -1 means the field and not an item. Its height must be from 1 to 255, and lay_out
        // then resizes the window or its parts to match.
        if (static_cast<SHORT>(wParam) == -1) {
            if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
                return CB_ERR;
            c.field_height = LOWORD(lParam);
            c.lay_out();
            return CB_OKAY;
        }
        return SendMessage(c.list, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<SHORT>(wParam) == -1)
            return c.field_height;
        return SendMessage(c.list, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI:
        c.extended_ui = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return c.extended_ui;
    case CB_GETDROPPEDSTATE:
        return c.dropped;
    }
    return 0;
}

// Text: the edit's, or for a drop-down list the selected item's; setting it picks the item.
LRESULT text_message(ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    if (c.edit) {
        c.syncing = message == WM_SETTEXT; // the program's text, not the user's: no CBN_EDITCHANGE
        LRESULT result = SendMessage(c.edit, message, wParam, lParam);
        c.syncing = false;
        return result;
    }
    std::string text = c.selected_text();
    switch (message) {
    case WM_GETTEXT:
        return copy_text(text, reinterpret_cast<LPSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text.size());
    default: {
        // The whole text has to match an item. If none does, the index is -1, so the selection is
        // cleared and the caller gets CB_ERR.
        LRESULT found = SendMessage(c.list, LB_FINDSTRINGEXACT, WPARAM(-1), lParam);
        c.select(static_cast<int>(found), false);
        return found >= 0 ? TRUE : CB_ERR;
    }
    }
}

// A drop-down list toggles on a press anywhere in the box, one with an edit only on the arrow. The
// focus is taken first, so the parent hears CBN_SETFOCUS before CBN_DROPDOWN. A simple box does
// not get as far as toggling: it has an edit, and its arrow is empty.
void press(ComboBox& c, POINT p) {
    if (!c.edit && GetFocus() != c.window)
        SetFocus(c.window);
    RECT arrow = c.button();
    if (!c.edit || PtInRect(&arrow, p)) {
        if (c.edit && GetFocus() != c.edit)
            SetFocus(c.edit);
        c.toggle(true);
    }
}

LRESULT handle_combo_box(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        make_state<ComboBox>(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        // The scroll bars a template asks for belong to the list, never to the field.
        SetWindowLong(window, GWL_STYLE, GetWindowLong(window, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
        return DefWindowProc(window, message, wParam, lParam);
    }
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the
    // default handling.
    ComboBox* found = combo::combo_of(window);
    if (!found)
        return DefWindowProc(window, message, wParam, lParam);
    ComboBox& c = *found;
    if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT)
        return combo_message(c, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        c.create_parts(reinterpret_cast<const CREATESTRUCT*>(lParam)->hInstance);
        // Answering -1 makes the creation of the window fail.
        return c.list ? 0 : -1;
    case WM_NCDESTROY:
        // The pop-up list is not a child, so it is not destroyed along with the combo box's
        // children; a simple box's list is.
        if (c.list && !c.simple())
            DestroyWindow(c.list);
        // This frees the object behind c, so the code that follows may use only the window handle.
        drop_state<ComboBox>(window);
        break;
    case WM_SIZE:
        c.lay_out();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(window, &ps);
        c.paint(hdc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // paint fills the whole client area, so erasing first would only add flicker.
        return 1;
    case WM_COMMAND:
        part_notification(c, HWND(LOWORD(lParam)), HIWORD(lParam));
        return 0;
    case WM_CTLCOLOR:
        // The edit and the list ask the combo box for their colours; passing the request up lets
        // the program's window choose them.
        return SendMessage(GetParent(window), message, wParam, MAKELPARAM(LOWORD(lParam), HIWORD(lParam)));
    case WM_SETFOCUS:
        // The focused flag is not set here but when the edit's EN_SETFOCUS comes back through
        // part_notification.
        if (c.edit)
            SetFocus(c.edit);
        else
            c.focus_arrived();
        return 0;
    case WM_KILLFOCUS:
        if (!c.edit)
            c.focus_left();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(c, point_of(lParam));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (c.key_down(wParam, message == WM_SYSKEYDOWN))
            return 0;
        break;
    case WM_CHAR:
        if (!c.edit) { // a drop-down list picks by the first letter, as a list box does
            char typed = static_cast<char>(wParam);
            char text[2] = {typed, 0};
            // The search starts after the current item and wraps round, so repeating a letter
            // steps through its items: with Ash, Beech and Birch, "b" goes from Beech to Birch and
            // then back. A sole match finds itself, and nothing is sent.
            LRESULT at =
                SendMessage(c.list, LB_FINDSTRING, WPARAM(c.selection()), reinterpret_cast<LPARAM>(text));
            if (at >= 0 && at != c.selection())
                c.select(static_cast<int>(at), true);
        }
        return 0;
    case WM_GETDLGCODE:
        // While the list is down, Return and Escape must reach key_down and not the dialog's
        // default buttons.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (c.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return text_message(c, message, wParam, lParam);
    case WM_SETFONT:
        c.set_font(HFONT(wParam));
        return 0;
    case WM_GETFONT:
        return c.font.value();
    case WM_ENABLE:
        if (c.edit)
            EnableWindow(c.edit, wParam != 0);
        EnableWindow(c.list, wParam != 0);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Every message of the combo box's own runs out of space so, and tells the parent.
LRESULT answer_failure(HWND window, UINT message) {
    if (message < CB_GETEDITSEL || message > CB_SETITEMDATA)
        return message_failure(message);
    if (ComboBox* box = combo::combo_of(window))
        box->notify(CBN_ERRSPACE);
    return CB_ERRSPACE;
}

} // namespace

LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return handle_or_answer(handle_combo_box, answer_failure, window, message, wParam, lParam);
}

LRESULT combo_list_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto& cs = *reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The creation parameter is the combo box's handle widened to a pointer, as create_parts
        // passed it.
        HWND combo_window(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(cs.lpCreateParams)));
        make_state<list::ListBox>(window, cs, combo_window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    list::ListBox* box = list::list_box_of(window);
    ComboBox* c = box ? combo::combo_of(box->combo) : nullptr;
    // While the list is down, list_mouse gets the client-area mouse messages in place of the
    // ordinary list box code, including the ones it ignores.
    if (c && c->dropped && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        combo::list_mouse(*c, message, point_of(lParam));
        return 0;
    }
    // Activating the pop-up would take the focus from the combo box, and focus_left would close
    // the list under the click.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return list_box_procedure(window, message, wParam, lParam);
}

LRESULT combo_edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBox* c = combo::combo_of(GetParent(window));
    if (c) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (c->key_down(wParam, message == WM_SYSKEYDOWN))
                return 0;
            break;
        case WM_GETDLGCODE:
            return edit_procedure(window, message, wParam, lParam) | (c->dropped ? DLGC_WANTALLKEYS : 0);
        }
    }
    return edit_procedure(window, message, wParam, lParam);
}

} // namespace kx::platform
