// Drawing buttons in the Windows 3.1 style: rounded black push buttons with a bevel, square check
// boxes with a cross, round radio buttons with a dot, group boxes as a frame under their text.
// User buttons are drawn by their parent (BN_PAINT), owner-drawn ones by WM_DRAWITEM.
#include "user/controls/button.h"

#include "gdi/region.h"
#include "user/controls/control_support.h"
#include "user/system_colours.h"

#include <algorithm>
#include <string>

namespace kx::platform {
namespace {

constexpr int check_size = 13; // the box of a check box, the circle of a radio button, at most
constexpr int text_gap = 4;    // between the box and the text

// Right and bottom lie just outside a rectangle, so {0, 0, 13, 13} inset by 1 is {1, 1, 12, 12},
// which leaves a frame one pixel wide.
RECT inset(const RECT& r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void fill(HDC hdc, RECT r, int colour) {
    FillRect(hdc, &r, system_brush(colour));
}

void draw_label(HDC hdc, RECT area, const std::string& text, bool disabled, UINT alignment) {
    draw_control_text(hdc, text.c_str(), area, alignment | DT_VCENTER | DT_SINGLELINE, disabled);
}

// `check` is 0 for an empty box, 1 for a cross and 2 for the grey of a three-state box. While
// pushed, a second frame inside the first makes the border two pixels thick.
void paint_check_mark(HDC hdc, const RECT& box, WORD check, bool pushed) {
    FrameRect(hdc, &box, system_brush(COLOR_WINDOWFRAME));
    RECT inside = inset(box, 1);
    if (pushed) {
        FrameRect(hdc, &inside, system_brush(COLOR_WINDOWFRAME));
        inside = inset(inside, 1);
    }
    if (check == 2)
        fill_grey(hdc, inside);
    else
        fill(hdc, inside, COLOR_WINDOW);
    if (check == 1) {
        // LineTo leaves out its end point, so the ends differ from the starts by one pixel. In a
        // box from 0 to 13 the strokes run from (2, 2) to (10, 10) and from (10, 2) to (2, 10),
        // which makes the cross symmetric.
        HGDIOBJ pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
        MoveTo(hdc, box.left + 2, box.top + 2);
        LineTo(hdc, box.right - 2, box.bottom - 2);
        MoveTo(hdc, box.right - 3, box.top + 2);
        LineTo(hdc, box.left + 1, box.bottom - 2);
        SelectObject(hdc, pen);
    }
}

// The pen and brush that were selected at the start are kept and put back at the end; the ones
// selected in between are stock or system objects and need no care.
void paint_radio_mark(HDC hdc, const RECT& box, WORD check, bool pushed) {
    HGDIOBJ pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ brush = SelectObject(hdc, system_brush(COLOR_WINDOW));
    Ellipse(hdc, box.left, box.top, box.right, box.bottom);
    if (pushed) {
        // With no brush the inner ellipse draws only its outline, which thickens the ring and
        // leaves the inside as it was.
        SelectObject(hdc, GetStockObject(NULL_BRUSH));
        Ellipse(hdc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    }
    if (check) {
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        // In a box of 13 pixels the dot spans 4 to 9, so it is 5 pixels wide with the same margin
        // on each side.
        Ellipse(hdc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
    SelectObject(hdc, brush);
    SelectObject(hdc, pen);
}

void paint_check_or_radio(HWND button, HDC hdc, const RECT& client, DWORD style, WORD state) {
    // The background is filled first because WM_ERASEBKGND erases nothing for buttons, and because
    // the focus rectangle needs fresh pixels under it.
    FillRect(hdc, &client, control_brush(button, hdc, CTLCOLOR_BTN));
    auto [box, text_area] = check_layout(client, style, check_size, text_gap);
    bool radio = kind_of(style) == BS_RADIOBUTTON || kind_of(style) == BS_AUTORADIOBUTTON;
    WORD check = state & BST_CHECKMASK;
    if (radio)
        paint_radio_mark(hdc, box, check, state & BST_HIGHLIGHT);
    else
        paint_check_mark(hdc, box, check, state & BST_HIGHLIGHT);
    std::string text = window_text(button);
    draw_label(hdc, text_area, text, style & WS_DISABLED, DT_LEFT);
    if (state & BST_FOCUS)
        focus_around_text(hdc, text_area, text, DT_LEFT);
}

// A frame from the middle of the text's height down, the text over it on the control colour.
void paint_group_box(HWND button, HDC hdc, const RECT& client, DWORD style) {
    HBRUSH brush = control_brush(button, hdc, CTLCOLOR_BTN);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    // A text height of 16 puts the top line at 8, so that it runs through the middle of the text.
    RECT frame{0, tm.tmHeight / 2, client.right, client.bottom};
    FrameRect(hdc, &frame, system_brush(COLOR_WINDOWFRAME));
    std::string text = window_text(button);
    if (text.empty())
        return;
    RECT label{tm.tmAveCharWidth, 0, client.right - tm.tmAveCharWidth, tm.tmHeight};
    // This draws nothing: it shrinks the rectangle to the size of the text.
    DrawText(hdc, text.c_str(), int(text.size()), &label, DT_CALCRECT | DT_SINGLELINE);
    // The strip cleared for the text is a little wider than the text, but stops before the frame's
    // right edge. With an average character width of 7 and a text 40 wide, the label is 7 to 47,
    // the cleared strip 6 to 49, and the text starts at 7 again.
    label.right = std::min<int>(label.right + 2, client.right - 1);
    label.left -= 1;
    FillRect(hdc, &label, brush);
    label.left += 1;
    draw_label(hdc, label, text, style & WS_DISABLED, DT_LEFT);
}

void paint_owner_drawn(HWND button, HDC hdc, const RECT& client, DWORD style, WORD state, UINT action) {
    // The struct can live on the stack because SendMessage returns only after the parent has
    // handled the message. Members that are not set below stay 0.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = action;
    item.itemState = ((state & BST_HIGHLIGHT) ? ODS_SELECTED : 0) | ((state & BST_FOCUS) ? ODS_FOCUS : 0) |
                     ((style & WS_DISABLED) ? ODS_DISABLED : 0);
    item.hwndItem = button;
    item.hDC = hdc;
    item.rcItem = client;
    SendMessage(GetParent(button), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// The parent draws a user button; it hears of the highlight and of being disabled too.
void paint_user_button(HWND button, DWORD style, WORD state) {
    // The parent may destroy the button while handling a notification, hence the IsWindow tests
    // before the next ones. `style` and `state` are those from before the first message.
    notify_parent(button, BN_PAINT);
    if (IsWindow(button) && (state & BST_HIGHLIGHT))
        notify_parent(button, BN_HILITE);
    if (IsWindow(button) && (style & WS_DISABLED))
        notify_parent(button, BN_DISABLE);
}

} // namespace

// `alignment` must be DT_CENTER alone to centre; with other flags added, the comparison below
// fails and the text is taken as left-aligned.
void focus_around_text(HDC hdc, const RECT& area, const std::string& text, UINT alignment) {
    if (text.empty())
        return;
    RECT measured = area;
    DrawText(hdc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    int w = measured.right - measured.left, h = measured.bottom - measured.top;
    int x = alignment == DT_CENTER ? (area.left + area.right - w) / 2 : area.left;
    int y = (area.top + area.bottom - h) / 2;
    // Two pixels are added on either side and then cut to the area. Text of 30 by 16 centred in
    // {0, 0, 60, 20} gives x = 15, y = 2 and a focus rectangle of {13, 2, 47, 18}; left-aligned
    // text starts at 0 rather than -2.
    RECT focus{x - 2, y, x + w + 2, y + h};
    IntersectRect(&focus, &focus, &area);
    // DrawFocusRect inverts pixels, so a second call over the same place would erase the first.
    // Callers repaint the background before they come here.
    DrawFocusRect(hdc, &focus);
}

void paint_push_button_face(HDC hdc, const RECT& rect, const char* text, PushButtonLook look) {
    HBRUSH frame = system_brush(COLOR_WINDOWFRAME);
    // Four separate strips instead of FrameRect: each stops one pixel short of the corners, which
    // keep the background and make the button look rounded.
    RECT edges[] = {{rect.left + 1, rect.top, rect.right - 1, rect.top + 1},
                    {rect.left + 1, rect.bottom - 1, rect.right - 1, rect.bottom},
                    {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1},
                    {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}};
    for (const RECT& edge : edges)
        FillRect(hdc, &edge, frame);
    RECT r = inset(rect, 1);
    // The second frame of a default button takes its pixel from the face, so the outer size stays
    // the same.
    if (look.is_default) {
        FrameRect(hdc, &r, frame);
        r = inset(r, 1);
    }
    fill(hdc, r, COLOR_BTNFACE);
    // Pushed, the top and left edges turn dark and the shadow at the bottom and right is left out,
    // so the face seems to sink.
    int light = look.pushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    fill(hdc, {r.left, r.top, r.right - 1, r.top + 1}, light);
    fill(hdc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
    if (!look.pushed)
        for (int i = 1; i <= 2; ++i) {
            // The shadow is two pixels wide. The outer line (i = 1) has full length, the inner one
            // (i = 2) starts one pixel later, which gives the slanted corners where it meets the
            // light edge.
            fill(hdc, {r.left + i - 1, r.bottom - i, r.right, r.bottom - i + 1}, COLOR_BTNSHADOW);
            fill(hdc, {r.right - i, r.top + i - 1, r.right - i + 1, r.bottom}, COLOR_BTNSHADOW);
        }
    // The text moves one pixel right and down with the pushed face, and the focus rectangle with
    // it.
    RECT label = look.pushed ? rect_offset(r, 1, 1) : r;
    int mode = SetBkMode(hdc, TRANSPARENT);
    COLORREF colour = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    std::string label_text = text ? text : "";
    draw_control_text(hdc, label_text.c_str(), label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, look.disabled);
    if (look.focused)
        focus_around_text(hdc, label, label_text, DT_CENTER);
    SetTextColor(hdc, colour);
    SetBkMode(hdc, mode);
}

// One reading of style, state and size, so that a paint works from the same values throughout.
ButtonFace face_of(HWND button) {
    ButtonFace face{style_of(button), GetWindowWord(button, button_state_word), {}};
    GetClientRect(button, &face.client);
    return face;
}

// The caller has to select the returned font again before it lets go of the device context.
HGDIOBJ select_button_font(HWND button, HDC hdc) {
    return select_control_font(hdc, HFONT(GetWindowWord(button, button_font_word)));
}

CheckLayout check_layout(const RECT& client, DWORD style, int mark_size, int text_gap) {
    bool left_text = style & BS_LEFTTEXT;
    // A client area starts at 0, so its bottom is its height. With {0, 0, 100, 20}, a mark of 13
    // and a gap of 4, the mark is {0, 3, 13, 16} and the text {17, 0, 100, 20}; with BS_LEFTTEXT
    // they are {87, 3, 100, 16} and {0, 0, 83, 20}. At a height of 10 the mark shrinks to 10.
    int size = std::clamp<int>(client.bottom, 0, mark_size);
    int top = (client.bottom - size) / 2;
    int left = left_text ? client.right - size : 0;
    RECT mark{left, top, left + size, top + size};
    RECT text = left_text ? RECT{0, 0, mark.left - text_gap, client.bottom}
                          : RECT{mark.right + text_gap, 0, client.right, client.bottom};
    return {mark, text};
}

void paint_button(HWND button, HDC hdc, UINT action) {
    auto [style, state, client] = face_of(button);
    // Font and background mode are set before the kinds part, so the parent of an owner-drawn
    // button gets the device context with both in place.
    HGDIOBJ font = select_button_font(button, hdc);
    int mode = SetBkMode(hdc, TRANSPARENT);
    switch (kind_of(style)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        paint_check_or_radio(button, hdc, client, style, state);
        break;
    case BS_GROUPBOX:
        paint_group_box(button, hdc, client, style);
        break;
    case BS_USERBUTTON:
        paint_user_button(button, style, state);
        break;
    case BS_OWNERDRAW:
        paint_owner_drawn(button, hdc, client, style, state, action);
        break;
    default: {
        // Fills the whole client area first, for the corners that the push button's face leaves
        // open.
        FillRect(hdc, &client, control_brush(button, hdc, CTLCOLOR_BTN));
        PushButtonLook look{kind_of(style) == BS_DEFPUSHBUTTON, bool(state & BST_HIGHLIGHT),
                            bool(state & BST_FOCUS), bool(style & WS_DISABLED)};
        paint_push_button_face(hdc, client, window_text(button).c_str(), look);
    }
    }
    SetBkMode(hdc, mode);
    SelectObject(hdc, font);
}

} // namespace kx::platform
