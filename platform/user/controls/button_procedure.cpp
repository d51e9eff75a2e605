// The messages of the BUTTON class: the check state, the highlight while the mouse or the space
// bar holds a button down, the click that a release over it makes, and the notifications.
#include "user/controls/button.h"

#include "user/controls/control_support.h"
#include "user/dialogs/dialog_groups.h"

namespace kx::platform {
namespace {

WORD state_of(HWND button) {
    return GetWindowWord(button, button_state_word);
}
void set_state(HWND button, WORD state) {
    SetWindowWord(button, button_state_word, state);
}
// Reads the word afresh and changes only the given bits, so the check, focus and highlight do not
// disturb one another.
void change_state(HWND button, WORD bits, bool on) {
    WORD state = state_of(button);
    set_state(button, on ? WORD(state | bits) : WORD(state & ~bits));
}

bool is_radio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}
bool is_check_box(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
// The highest check state a kind takes: 2 (greyed) for three-state boxes, none for push buttons.
WORD highest_check(DWORD kind) {
    if (kind == BS_3STATE || kind == BS_AUTO3STATE)
        return 2;
    return is_radio(kind) || is_check_box(kind) ? 1 : 0;
}

// Draws at once through a device context of its own instead of waiting for WM_PAINT, so a press
// shows without delay.
void redraw(HWND button, ButtonPainter paint, UINT action) {
    if (!IsWindowVisible(button))
        return;
    HDC hdc = GetDC(button);
    paint(button, hdc, action);
    ReleaseDC(button, hdc);
}

// The dialog manager learns from this how to treat the button. A group box answers as static text,
// and DLGC_RADIOBUTTON is also what check_in_group looks for.
UINT dialog_code_of(DWORD kind) {
    switch (kind) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    }
    return DLGC_BUTTON;
}

LRESULT set_check(HWND button, ButtonPainter paint, WPARAM check) {
    DWORD style = style_of(button), kind = kind_of(style);
    WORD highest = highest_check(kind);
    if (!highest)
        return 0;
    // Values too high are cut to the highest the kind takes: 2 becomes 1 on a plain check box but
    // stays 2 on a three-state box.
    WORD value = check > highest ? highest : WORD(check);
    // The tab stop follows the check, so that Tab enters a group at its checked radio button. This
    // is done even when the check itself does not change.
    if (is_radio(kind))
        SetWindowLong(button, GWL_STYLE, LONG(value ? style | WS_TABSTOP : style & ~DWORD(WS_TABSTOP)));
    WORD state = state_of(button);
    if ((state & BST_CHECKMASK) != value) {
        set_state(button, WORD((state & ~BST_CHECKMASK) | value));
        redraw(button, paint, ODA_SELECT);
    }
    return 0;
}

// Calls that change nothing end here, so WM_MOUSEMOVE can call this for each movement without
// redrawing or notifying again.
void set_highlight(HWND button, ButtonPainter paint, bool on) {
    if (bool(state_of(button) & BST_HIGHLIGHT) == on)
        return;
    change_state(button, BST_HIGHLIGHT, on);
    if (kind_of(style_of(button)) == BS_USERBUTTON)
        notify_parent(button, on ? BN_HILITE : BN_UNHILITE);
    else
        redraw(button, paint, ODA_SELECT);
}

// An automatic radio button checks itself and unchecks the other radio buttons of its group.
void check_in_group(HWND button) {
    // Radio buttons are known by their answer to WM_GETDLGCODE, not by their class or style, so
    // buttons of another class that answer alike take part too.
    for (HWND other : group_of(GetParent(button), button))
        if (other != button && (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessage(other, BM_SETCHECK, 0, 0);
    SendMessage(button, BM_SETCHECK, 1, 0);
}

// What a click does: automatic buttons change their check, then the parent hears of it.
void click(HWND button) {
    // An automatic check box goes from 0 to 1 and back, a three-state one through 0, 1, 2 and 0
    // again. Other kinds keep their check, and it is up to the parent to change it. The change
    // goes through SendMessage so that a subclassed button sees it.
    WORD check = state_of(button) & BST_CHECKMASK;
    switch (kind_of(style_of(button))) {
    case BS_AUTOCHECKBOX:
        SendMessage(button, BM_SETCHECK, !check, 0);
        break;
    case BS_AUTO3STATE:
        SendMessage(button, BM_SETCHECK, (check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        check_in_group(button);
        break;
    }
    // The messages above can run program code that destroys the button.
    if (IsWindow(button))
        notify_parent(button, BN_CLICKED);
}

bool inside(HWND button, LPARAM lParam) {
    RECT client;
    GetClientRect(button, &client);
    // The coordinates are signed: while the mouse is captured it may be left of or above the
    // button, and 0xFFFB then has to read as -5 instead of 65531.
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    return PtInRect(&client, p);
}

// Pressing: the pushed bit comes before the focus, so that a radio button taking the focus from
// the mouse neither checks itself nor notifies there.
void press_with_mouse(HWND button, ButtonPainter paint) {
    change_state(button, button_tracking, true);
    // With the capture, moves and the release reach the button even when the mouse has left it.
    SetCapture(button);
    if (GetFocus() != button)
        SetFocus(button);
    set_highlight(button, paint, true);
}

void release_mouse(HWND button, ButtonPainter paint, LPARAM lParam) {
    // A release counts only if the press began on this button.
    if (!(state_of(button) & button_tracking))
        return;
    change_state(button, button_tracking, false);
    ReleaseCapture();
    // Read before the highlight is taken away, since the click depends on it. Dragging off the
    // button and letting go there makes no click; coming back first does, because WM_MOUSEMOVE
    // sets the highlight again.
    bool was_highlighted = state_of(button) & BST_HIGHLIGHT;
    set_highlight(button, paint, false);
    // The click comes last: the parent may destroy the button in answer, and nothing here touches
    // it afterwards.
    if (was_highlighted && inside(button, lParam))
        click(button);
}

// Focus from the keyboard: a radio button then acts as clicked.
void take_focus(HWND button, ButtonPainter paint) {
    change_state(button, BST_FOCUS, true);
    redraw(button, paint, ODA_FOCUS);
    DWORD kind = kind_of(style_of(button));
    // A button held by the mouse or the space bar gets its click at the release, so notifying here
    // as well would report it twice.
    if (!is_radio(kind) || (state_of(button) & (button_tracking | button_space_down)))
        return;
    // A BS_RADIOBUTTON is not checked here; its parent only hears of a click and decides.
    if (kind == BS_AUTORADIOBUTTON)
        check_in_group(button);
    if (IsWindow(button))
        notify_parent(button, BN_CLICKED);
}

void lose_focus(HWND button, ButtonPainter paint) {
    WORD state = state_of(button);
    if (state & button_tracking)
        ReleaseCapture();
    // Clearing the tracking and space bits cancels a press in progress: the release or WM_KEYUP
    // that follows finds no bit and makes no click. The highlight is left to set_highlight, which
    // needs to see it still set in order to redraw or notify.
    set_state(button, WORD(state & ~(BST_FOCUS | button_tracking | button_space_down)));
    set_highlight(button, paint, false);
    redraw(button, paint, ODA_FOCUS);
}

bool notifies_double_clicks(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_USERBUTTON || kind == BS_OWNERDRAW;
}

LRESULT set_text(HWND button, ButtonPainter paint, WPARAM wParam, LPARAM lParam) {
    // The new text must be stored first, because both ways of redrawing read it from the window.
    LRESULT done = DefWindowProc(button, WM_SETTEXT, wParam, lParam);
    if (kind_of(style_of(button)) == BS_GROUPBOX) {
        // The old text may have been longer: the parent paints that strip again.
        RECT r;
        GetWindowRect(button, &r);
        HWND parent = GetParent(button);
        // Screen corners are turned into the parent's coordinates, since the parent's area is what
        // gets invalidated. Redrawing the group box alone would clear only the space behind the
        // new text.
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        for (POINT& p : corners)
            ScreenToClient(parent, &p);
        r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        InvalidateRect(parent, &r, TRUE);
    } else {
        redraw(button, paint, ODA_DRAWENTIRE);
    }
    return done;
}

} // namespace

LRESULT button_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    return button_behaviour(button, message, wParam, lParam, &paint_button);
}

// The state lives in the window words and the drawing in `paint`, so classes with different looks
// share the same presses, checks and notifications.
LRESULT button_behaviour(HWND button, UINT message, WPARAM wParam, LPARAM lParam, ButtonPainter paint) {
    DWORD kind = kind_of(style_of(button));
    switch (message) {
    case WM_GETDLGCODE:
        return dialog_code_of(kind);
    case WM_NCHITTEST:
        if (kind == BS_GROUPBOX)
            return HTTRANSPARENT; // the controls inside the frame take the mouse
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(button, &ps);
        paint(button, hdc, ODA_DRAWENTIRE);
        EndPaint(button, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers what needs covering
    case WM_ENABLE:
        redraw(button, paint, ODA_DRAWENTIRE);
        return 0;
    case WM_SETTEXT:
        return set_text(button, paint, wParam, lParam);
    case WM_SETFONT:
        SetWindowWord(button, button_font_word, wParam);
        if (lParam)
            InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(button, button_font_word);
    case WM_SETFOCUS:
        take_focus(button, paint);
        return 0;
    case WM_KILLFOCUS:
        lose_focus(button, paint);
        return 0;
    case WM_LBUTTONDBLCLK:
        // For the other kinds the second press of a double click counts as an ordinary one, so two
        // quick clicks on a check box toggle it twice.
        if (notifies_double_clicks(kind)) {
            notify_parent(button, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (kind != BS_GROUPBOX)
            press_with_mouse(button, paint);
        return 0;
    case WM_MOUSEMOVE:
        // While the button is held, its highlight follows whether the mouse is over it.
        if (state_of(button) & button_tracking)
            set_highlight(button, paint, inside(button, lParam));
        return 0;
    case WM_LBUTTONUP:
        release_mouse(button, paint, lParam);
        return 0;
    case WM_CANCELMODE:
        // The press is dropped without a click. The bit goes first, so that a later WM_LBUTTONUP
        // is ignored.
        if (state_of(button) & button_tracking) {
            change_state(button, button_tracking, false);
            ReleaseCapture();
            set_highlight(button, paint, false);
        }
        return 0;
    case WM_KEYDOWN:
        // Bit 30 of lParam says that the key was already down, so the repeats of a held space bar
        // are ignored. The space bar also does nothing while the mouse holds the button.
        if (wParam == VK_SPACE && !(lParam & 0x40000000) && !(state_of(button) & button_tracking)) {
            change_state(button, button_space_down, true);
            set_highlight(button, paint, true);
        }
        return 0;
    case WM_KEYUP:
        // A space bar that was pressed while another window had the focus makes no click here.
        if (wParam == VK_SPACE && (state_of(button) & button_space_down)) {
            change_state(button, button_space_down, false);
            set_highlight(button, paint, false);
            click(button);
        }
        return 0;
    case BM_GETCHECK:
        return highest_check(kind) ? state_of(button) & BST_CHECKMASK : 0;
    case BM_SETCHECK:
        return set_check(button, paint, wParam);
    case BM_GETSTATE:
        // The tracking and space bits share the word but are internal, so programs do not get to
        // see them.
        return state_of(button) & (BST_CHECKMASK | BST_HIGHLIGHT | BST_FOCUS);
    case BM_SETSTATE:
        set_highlight(button, paint, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Only the low four bits, the kind of button, are replaced. Changing BS_PUSHBUTTON (0) to
        // BS_DEFPUSHBUTTON (1) keeps flags such as WS_TABSTOP and BS_LEFTTEXT.
        SetWindowLong(button, GWL_STYLE, LONG((style_of(button) & ~DWORD(0x0F)) | (wParam & 0x0F)));
        if (lParam)
            redraw(button, paint, ODA_DRAWENTIRE);
        return 0;
    }
    return DefWindowProc(button, message, wParam, lParam);
}

} // namespace kx::platform
