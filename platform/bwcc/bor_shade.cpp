// BorShade: sunken and raised frames, grooves and ridges. It takes no input: the controls it
// frames get the mouse. A frame with BSS_CAPTION shows its text over its top edge.
#include "bwcc/bor_look.h"

#include "user/controls/control_support.h"

#include <bwcc.h>

#include <string>

namespace kx::platform {
namespace {

// Offset of the font handle in the window's extra bytes; the class is registered with two of them,
// just enough for this word.
constexpr int font_word = 0;

// Two lines across the middle: shadow then light for a groove, light then shadow for a ridge.
void paint_line(HDC hdc, const RECT& client, bool horizontal, bool groove) {
    int first = groove ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    int second = groove ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    if (horizontal) {
        // The pair straddles the middle: a client area 10 high gets rows 4 and 5.
        int y = client.bottom / 2 - 1;
        bor_fill(hdc, {0, y, client.right, y + 1}, first);
        bor_fill(hdc, {0, y + 1, client.right, y + 2}, second);
    } else {
        int x = client.right / 2 - 1;
        bor_fill(hdc, {x, 0, x + 1, client.bottom}, first);
        bor_fill(hdc, {x + 1, 0, x + 2, client.bottom}, second);
    }
}

// The parent's colour inside the shade, but not over the controls it frames: they draw themselves,
// and may be drawn before it.
void erase_around_controls(HWND shade, HDC hdc) {
    RECT client;
    GetClientRect(shade, &client);
    HWND parent = GetParent(shade);
    // The shade is a child of the same parent, so the walk meets it too and must pass over it.
    // Hidden siblings are not cut out, since nothing else would paint the background where they
    // lie.
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == shade || !IsWindowVisible(sibling))
            continue;
        RECT r;
        GetWindowRect(sibling, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        // Window rectangles come in screen coordinates, while the clip region is wanted in the
        // shade's own.
        for (POINT& p : corners)
            ScreenToClient(shade, &p);
        ExcludeClipRect(hdc, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    // The clip region now has a hole for each visible sibling, so filling the whole client area
    // leaves their pixels alone. This must come after the loop.
    FillRect(hdc, &client, control_brush(shade, hdc, CTLCOLOR_STATIC));
}

// The caption sits on the top edge, so it has to be painted after bor_edges. An empty text leaves
// the edge unbroken.
void paint_caption(HWND shade, HDC hdc, const RECT& client) {
    std::string text = window_text(shade);
    if (text.empty())
        return;
    HGDIOBJ font = select_control_font(hdc, HFONT(GetWindowWord(shade, font_word)));
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    RECT label{metrics.tmAveCharWidth, 0, client.right - metrics.tmAveCharWidth, metrics.tmHeight};
    // Measuring shrinks label to the size of the text, starting one average character from the
    // left. The fill below then interrupts the edge only behind the words.
    DrawText(hdc, text.c_str(), int(text.size()), &label, DT_CALCRECT | DT_SINGLELINE);
    FillRect(hdc, &label, control_brush(shade, hdc, CTLCOLOR_STATIC));
    SetBkMode(hdc, TRANSPARENT);
    draw_control_text(hdc, text.c_str(), label, DT_LEFT | DT_SINGLELINE, !IsWindowEnabled(shade));
    SelectObject(hdc, font);
}

// Lines return at once and never get a caption; only the frames reach the style test at the end.
void paint_shade(HWND shade, HDC hdc) {
    RECT client;
    GetClientRect(shade, &client);
    DWORD style = style_of(shade);
    switch (kind_of(style)) {
    case BSS_HDIP:
    case BSS_VDIP:
        paint_line(hdc, client, kind_of(style) == BSS_HDIP, true);
        return;
    case BSS_HBUMP:
    case BSS_VBUMP:
        paint_line(hdc, client, kind_of(style) == BSS_HBUMP, false);
        return;
    case BSS_RGROUP:
        bor_edges(hdc, client, true, 1);
        break;
    // A kind not named above is drawn as a sunken frame.
    default:
        bor_edges(hdc, client, false, 1);
        break;
    }
    if (style & BSS_CAPTION)
        paint_caption(shade, hdc, client);
}

} // namespace

LRESULT bor_shade_procedure(HWND shade, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        // Hit testing goes on to the windows beneath, so a click inside the frame reaches the
        // control there.
        return HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        erase_around_controls(shade, HDC(wParam));
        // Nonzero says that the background is done. Passing the message on as well could paint
        // over what was just kept clear.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint sends WM_ERASEBKGND when an erase is pending, so the background is in place
        // before the edges and the caption are drawn.
        HDC hdc = BeginPaint(shade, &ps);
        paint_shade(shade, hdc);
        EndPaint(shade, &ps);
        return 0;
    }
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default procedure goes first, because it stores the new text that the next paint
        // reads. Its result is kept for the sender.
        LRESULT done = DefWindowProc(shade, message, wParam, lParam);
        InvalidateRect(shade, nullptr, FALSE);
        return done;
    }
    case WM_SETFONT:
        // Only the handle is kept. The font still belongs to the sender, and the shade does not
        // delete it.
        SetWindowWord(shade, font_word, wParam);
        // A nonzero lParam is the sender's request to redraw at once with the new font.
        if (lParam)
            InvalidateRect(shade, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(shade, font_word);
    }
    return DefWindowProc(shade, message, wParam, lParam);
}

} // namespace kx::platform
