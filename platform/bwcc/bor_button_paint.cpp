// BorBtn's faces: a grey button between a black frame (two pixels deep when it is the default)
// and raised edges, sunk while pressed; OK, Cancel and Help carry a picture before their text.
// A picture button shows its module's bitmaps instead.
#include "bwcc/bor_look.h"

#include "user/controls/button.h"
#include "user/controls/control_support.h"
#include "user/system_colours.h"

#include <bwcc.h>

#include <string>

namespace kx::platform {
namespace {

// The tick and the cross fit a square of this size, with coordinates from 0 to 10.
constexpr int glyph_size = 11;
constexpr int glyph_gap = 4;

enum class Glyph { none, check, cross, question };

// The control's identifier decides, not its text: a button with IDOK gets the tick whatever its
// caption says.
Glyph glyph_of(int id) {
    switch (id) {
    case IDOK:
    case IDYES:
        return Glyph::check;
    case IDCANCEL:
    case IDNO:
        return Glyph::cross;
    case IDHELP:
        return Glyph::question;
    }
    return Glyph::none;
}

void fill_shape(HDC hdc, const POINT* points, int count, int x, int y, COLORREF colour) {
    // Twelve is the point count of the cross, the largest shape here; a shape with more points
    // needs a larger array.
    POINT placed[12];
    for (int i = 0; i < count; ++i)
        placed[i] = POINT{points[i].x + x, points[i].y + y};
    HBRUSH brush = CreateSolidBrush(colour);
    // Polygon outlines with the selected pen, so the pen takes the fill's colour; otherwise the
    // shape would get a border in whatever pen the caller had selected.
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old_brush = SelectObject(hdc, brush);
    HGDIOBJ old_pen = SelectObject(hdc, pen);
    Polygon(hdc, placed, count);
    // The old objects go back first, because a pen or brush must not be deleted while a device
    // context still has it selected.
    SelectObject(hdc, old_pen);
    SelectObject(hdc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// A green tick, a red cross or a blue question mark, grey when the button is disabled.
void draw_glyph(HDC hdc, Glyph glyph, int x, int y, bool disabled) {
    static constexpr POINT tick[] = {{0, 5}, {2, 3}, {4, 5}, {9, 0}, {10, 2}, {4, 9}};
    static constexpr POINT cross[] = {{0, 2},  {2, 0},  {5, 3}, {8, 0},  {10, 2}, {7, 5},
                                      {10, 8}, {8, 10}, {5, 7}, {2, 10}, {0, 8},  {3, 5}};
    COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
    switch (glyph) {
    case Glyph::check:
        fill_shape(hdc, tick, 6, x, y, disabled ? grey : RGB(0, 128, 0));
        break;
    case Glyph::cross:
        fill_shape(hdc, cross, 12, x, y, disabled ? grey : RGB(192, 0, 0));
        break;
    case Glyph::question: {
        // Two pixels more above and below than the other glyphs, 15 in height, give the character
        // room to be centred.
        RECT area{x, y - 2, x + glyph_size, y + glyph_size + 2};
        COLORREF old = SetTextColor(hdc, disabled ? grey : RGB(0, 0, 192));
        DrawText(hdc, "?", 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetTextColor(hdc, old);
        break;
    }
    case Glyph::none:
        break;
    }
}

// The bitmap at the identifier + 1000 at rest, + 3000 (when there is one) lit; false without them.
bool paint_picture(HWND button, HDC hdc, const RECT& client, bool lit) {
    int id = GetDlgCtrlID(button);
    // Both bitmap identifiers must fit in a WORD, or the casts below would wrap to another
    // resource. The highest identifier accepted is 62535, since 62535 + 3000 is 65535.
    if (id < 0 || id + 3000 > 0xFFFF)
        return false;
    HINSTANCE instance(GetWindowWord(button, GWW_HINSTANCE));
    HBITMAP normal = LoadBitmap(instance, MAKEINTRESOURCE(WORD(id + 1000)));
    if (!normal)
        return false;
    HBITMAP other = lit ? LoadBitmap(instance, MAKEINTRESOURCE(WORD(id + 3000))) : HBITMAP();
    // The lit bitmap is optional: without it the button looks the same at rest and lit.
    HBITMAP shown = other ? other : normal;
    BITMAP info{};
    GetObject(shown, sizeof info, &info);
    FillRect(hdc, &client, control_brush(button, hdc, CTLCOLOR_BTN));
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, shown);
    // Centred without scaling: a bitmap 63 wide in a client area of 73 starts at x = 5. A larger
    // bitmap gets a negative start and loses its margins at both sides.
    BitBlt(hdc, (client.right - info.bmWidth) / 2, (client.bottom - info.bmHeight) / 2, info.bmWidth,
           info.bmHeight, memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context before either is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(normal);
    if (other)
        DeleteObject(other);
    return true;
}

// Works from the outside in: background, frame, face colour, edges, then glyph and text. Each step
// takes the rectangle the one before left over, so the order fixes the geometry.
void paint_face(HWND button, HDC hdc, const RECT& client, DWORD style, WORD state) {
    bool pushed = state & BST_HIGHLIGHT;
    bool disabled = style & WS_DISABLED;
    FillRect(hdc, &client, control_brush(button, hdc, CTLCOLOR_BTN));
    RECT r = client;
    HBRUSH frame = system_brush(COLOR_WINDOWFRAME);
    // r shrinks after each ring, so the loop leaves it as the area inside the frame: inset by 2
    // for a default button, by 1 for the others.
    for (int i = kind_of(style) == BS_DEFPUSHBUTTON ? 2 : 1; i > 0; --i, r = bor_inset(r, 1))
        FrameRect(hdc, &r, frame);
    bor_fill(hdc, r, COLOR_BTNFACE);
    bor_edges(hdc, r, !pushed, 2);
    RECT face = bor_inset(r, 2);
    // Only the contents move, one pixel right and down; the frame and the edges stay where they
    // are.
    if (pushed)
        OffsetRect(&face, 1, 1);

    std::string text = window_text(button);
    Glyph glyph = glyph_of(GetDlgCtrlID(button));
    // DT_CALCRECT overwrites the rectangle it is given, so the measuring works on a copy and face
    // stays intact for the placing below.
    RECT measured = face;
    DrawText(hdc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    int text_width = measured.right - measured.left;
    int width = text_width + (glyph == Glyph::none ? 0 : glyph_size + glyph_gap);
    // Glyph, gap and text are centred as one block. In a plain button 80 wide at rest, face runs
    // from 3 to 77; with a glyph and text 30 wide, width is 45, x is 17 and the text starts at 32.
    int x = (face.left + face.right - width) / 2;
    if (glyph != Glyph::none) {
        draw_glyph(hdc, glyph, x, (face.top + face.bottom - glyph_size) / 2, disabled);
        x += glyph_size + glyph_gap;
    }
    RECT text_area{x, face.top, x + text_width, face.bottom};
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    draw_control_text(hdc, text.c_str(), text_area, DT_LEFT | DT_VCENTER | DT_SINGLELINE, disabled);
    if (state & BST_FOCUS)
        focus_around_text(hdc, text_area, text, DT_LEFT);
}

} // namespace

// A picture replaces the whole face, including text and focus rectangle, which is why having the
// focus counts as lit as well as being pressed. Otherwise the face is drawn with the button's font
// and a transparent background, and both settings are put back afterwards.
void paint_bor_button(HWND button, HDC hdc, UINT) {
    auto [style, state, client] = face_of(button);
    if (paint_picture(button, hdc, client, state & (BST_HIGHLIGHT | BST_FOCUS)))
        return;
    HGDIOBJ font = select_button_font(button, hdc);
    int mode = SetBkMode(hdc, TRANSPARENT);
    paint_face(button, hdc, client, style, state);
    SetBkMode(hdc, mode);
    SelectObject(hdc, font);
}

} // namespace kx::platform
