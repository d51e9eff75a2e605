// The SCROLLBAR class: a bar of its own (SBS_HORZ, SBS_VERT) whose range and position are its
// SB_CTL record, or a size box (SBS_SIZEBOX) that sizes the parent.
#include "user/controls/control_procedures.h"
#include "user/controls/control_support.h"
#include "user/frame_painter.h"
#include "user/scroll_bar_paint.h"
#include "user/scroll_bar_parts.h"
#include "user/scroll_bar_tracking.h"

#include <win/controls.h>

namespace kx::platform {
namespace {

// The style is read from the window each time and not kept, so a later change of SBS_ or WS_ bits
// takes effect at the next message.
DWORD style_of(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

bool is_size_box(HWND window) {
    return style_of(window) & SBS_SIZEBOX;
}

bool is_vertical(HWND window) {
    return style_of(window) & SBS_VERT;
}

// SBS_TOPALIGN and friends: the bar takes the standard thickness at one edge of the rectangle.
void align(HWND window, const CREATESTRUCT& cs) {
    // The left and top alignment styles share one value, as do right and bottom, so these two
    // tests serve bars of both directions.
    DWORD style = static_cast<DWORD>(cs.style);
    bool first = style & SBS_TOPALIGN;
    bool last = style & SBS_BOTTOMALIGN;
    if (!first && !last)
        return;
    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    int width = GetSystemMetrics(SM_CXVSCROLL);
    int height = GetSystemMetrics(SM_CYHSCROLL);
    bool vertical = style & SBS_VERT;
    // A size box passes through this block and the next, so both its sides become standard. A
    // vertical bar passes only here: with x 10, cx 100, a width of 16 and SBS_BOTTOMALIGN, x
    // becomes 94 and cx 16, while y and cy stay.
    if ((style & SBS_SIZEBOX) || vertical) {
        if (last)
            x += cx - width;
        cx = width;
    }
    if ((style & SBS_SIZEBOX) || !vertical) {
        if (last)
            y += cy - height;
        cy = height;
    }
    MoveWindow(window, x, y, cx, cy, FALSE);
}

RECT client_of(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

// The focus shows as the thumb inverted in grey.
void place_focus_caret(HWND window) {
    if (GetFocus() != window || is_size_box(window))
        return;
    Window* w = find_window(window);
    ScrollBarParts parts = ScrollBarParts::of(client_of(window), w->scroll_bars[SB_CTL], is_vertical(window));
    // A bar without a thumb has no place for the caret, and one left from an earlier paint would
    // blink over the bar.
    if (!parts.thumb) {
        DestroyCaret();
        return;
    }
    RECT t = *parts.thumb;
    // Bitmap handle 1 asks CreateCaret for a grey caret. The caret keeps two pixels from each edge
    // of the thumb: a thumb 16 by 16 at (0, 40) gets one of 12 by 12 at (2, 42).
    CreateCaret(window, HBITMAP(WORD(1)), t.right - t.left - 4, t.bottom - t.top - 4);
    SetCaretPos(t.left + 2, t.top + 2);
    ShowCaret(window);
}

void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    HBRUSH brush = control_brush(window, hdc, CTLCOLOR_SCROLLBAR);
    RECT r = client_of(window);
    if (is_size_box(window)) {
        FramePainter(hdc).raised(r);
    } else if (Window* w = find_window(window)) {
        paint_scroll_bar(hdc, r, w->scroll_bars[SB_CTL], is_vertical(window), brush, IsWindowEnabled(window));
    }
    EndPaint(window, &ps);
}

// Answers -1 for a key that does not scroll. SB_LINEUP is 0, so callers must test for >= 0 and not
// for nonzero.
int code_of_key(WPARAM key) {
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    }
    return -1;
}

void press(HWND window, LPARAM lParam) {
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    ClientToScreen(window, &p);
    if (is_size_box(window)) {
        // The parent does the sizing through its own WM_SYSCOMMAND; the box only passes the screen
        // point and starts no tracking.
        SendMessage(GetParent(window), WM_SYSCOMMAND, SC_SIZE + 8, MAKELPARAM(WORD(p.x), WORD(p.y)));
        return;
    }
    // Only a bar with WS_TABSTOP takes the focus from a click, and it does so before tracking
    // starts.
    if (style_of(window) & WS_TABSTOP)
        SetFocus(window);
    track_scroll_bar(window, SB_CTL, p);
}

} // namespace

LRESULT scroll_bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (Window* w = find_window(window))
            w->scroll_bars[SB_CTL] = ScrollBarState{0, 0, 0};
        align(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_PAINT:
        paint(window);
        // The caret follows the paint because the thumb may have moved since the last one.
        place_focus_caret(window);
        return 0;
    case WM_ERASEBKGND:
        // Nonzero tells BeginPaint that the background is done, so nothing is erased before the
        // bar is drawn.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(window, lParam);
        return 0;
    case WM_KEYDOWN:
        if (int code = code_of_key(wParam); code >= 0 && !is_size_box(window))
            send_scroll(window, SB_CTL, code);
        return 0;
    case WM_KEYUP:
        // A held key sends its scroll code again with each repeat, and its release sends one
        // SB_ENDSCROLL.
        if (code_of_key(wParam) >= 0 && !is_size_box(window))
            send_scroll(window, SB_CTL, SB_ENDSCROLL);
        return 0;
    case WM_GETDLGCODE:
        // Without this answer the dialog manager would use the arrow keys to move between
        // controls.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
        place_focus_caret(window);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace kx::platform
