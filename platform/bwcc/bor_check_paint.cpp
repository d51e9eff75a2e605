// BorCheck and BorRadio: a sunken white square with a heavy tick, a sunken white diamond with a
// black one inside when checked (grey marks when greyed or disabled); grey inside while pressed. The text
// follows (or, with BS_LEFTTEXT, comes first) and carries the focus rectangle.
#include "bwcc/bor_look.h"

#include "user/controls/button.h"
#include "user/controls/control_support.h"
#include "user/system_colours.h"

#include <string>

namespace kx::platform {
namespace {

constexpr int mark_size = 12;
constexpr int text_gap = 4;

void line(HDC hdc, POINT from, POINT to) {
    MoveTo(hdc, from.x, from.y);
    LineTo(hdc, to.x, to.y);
}

// Returns the pen that was selected before. Each call needs a matching restore_pen, which deletes
// the pen created here.
HGDIOBJ select_pen(HDC hdc, int colour) {
    return SelectObject(hdc, CreatePen(PS_SOLID, 1, GetSysColor(colour)));
}

// SelectObject hands back the pen it replaces, so the swap and the deletion fit in one line. The
// pen replaced must be one from select_pen, not a stock or shared one.
void restore_pen(HDC hdc, HGDIOBJ old) {
    DeleteObject(SelectObject(hdc, old));
}

void paint_box(HDC hdc, const RECT& box, WORD check, bool pushed, bool disabled) {
    bor_edges(hdc, box, false, 1);
    RECT inside = bor_inset(box, 1);
    bor_fill(hdc, inside, pushed ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!check)
        return;
    // A check value of 2 is the third state of a three-state box; it has the same tick in grey.
    HGDIOBJ old = select_pen(hdc, check == 2 || disabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    int x = inside.left + 1, bottom = inside.bottom - 2;
    // For a box from (0,0) to (12,12), x is 2 and bottom is 9. The first pass goes from (2,6) to
    // (5,9) and up to (10,2); the second repeats it one pixel higher.
    for (int i = 0; i < 2; ++i) { // two pixels thick
        line(hdc, {x, bottom - 3 - i}, {x + 3, bottom - i});
        line(hdc, {x + 3, bottom - i}, {inside.right - 1, inside.top + 1 - i});
    }
    restore_pen(hdc, old);
}

void paint_diamond(HDC hdc, const RECT& box, WORD check, bool pushed, bool disabled) {
    // The corners are built from whole halves, which keeps the diamond symmetric. A box 12 wide at
    // the origin gives (6,0), (12,6), (6,12) and (0,6); an odd width leaves its last pixel unused.
    int half = (box.right - box.left) / 2;
    POINT top{box.left + half, box.top}, right{box.left + 2 * half, box.top + half},
        bottom{box.left + half, box.top + 2 * half}, left{box.left, box.top + half};
    POINT shape[] = {top, right, bottom, left};
    HGDIOBJ old_brush = SelectObject(hdc, system_brush(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    // The fill has no outline of its own; the four sides follow as separate lines, shadow above
    // and highlight below, to make it look sunken.
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, shape, 4);
    SelectObject(hdc, old_pen);
    HGDIOBJ pen = select_pen(hdc, COLOR_BTNSHADOW);
    line(hdc, left, top);
    line(hdc, top, right);
    restore_pen(hdc, pen);
    pen = select_pen(hdc, COLOR_BTNHIGHLIGHT);
    line(hdc, right, bottom);
    line(hdc, bottom, left);
    restore_pen(hdc, pen);
    if (check) {
        // Each corner moves three pixels towards the centre: the diamond of a box 12 wide gets a
        // mark with corners (6,3), (9,6), (6,9) and (3,6).
        POINT inner[] = {
            {top.x, top.y + 3}, {right.x - 3, right.y}, {bottom.x, bottom.y - 3}, {left.x + 3, left.y}};
        // The brush returned here is not needed: old_brush still holds the caller's, and the last
        // line puts that one back.
        SelectObject(hdc,
                     disabled ? system_brush(COLOR_BTNSHADOW) : HBRUSH(GetStockObject(BLACK_BRUSH).value()));
        Polygon(hdc, inner, 4);
    }
    SelectObject(hdc, old_brush);
}

} // namespace

void paint_bor_check(HWND button, HDC hdc, UINT) {
    auto [style, state, client] = face_of(button);
    HGDIOBJ font = select_button_font(button, hdc);
    int mode = SetBkMode(hdc, TRANSPARENT);
    FillRect(hdc, &client, control_brush(button, hdc, CTLCOLOR_BTN));
    auto [box, text_area] = check_layout(client, style, mark_size, text_gap);
    WORD check = state & BST_CHECKMASK;
    bool pushed = state & BST_HIGHLIGHT;
    DWORD kind = kind_of(style);
    // Both classes share this painter, and the button kind picks the mark; a kind that is not a
    // radio button gets the box.
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON)
        paint_diamond(hdc, box, check, pushed, style & WS_DISABLED);
    else
        paint_box(hdc, box, check, pushed, style & WS_DISABLED);
    std::string text = window_text(button);
    draw_control_text(hdc, text.c_str(), text_area, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                      style & WS_DISABLED);
    if (state & BST_FOCUS)
        focus_around_text(hdc, text_area, text, DT_LEFT);
    SetBkMode(hdc, mode);
    SelectObject(hdc, font);
}

} // namespace kx::platform
