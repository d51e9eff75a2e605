/*
 * Draws a text, icon, rectangle or frame according to the kind in the window's style. The font,
 * the icon and a flag for the icon's ownership live in the window's extra words, so there is no
 * object per control. Messages that change the text, icon or font store the new value first and
 * then redraw, and painting reads everything back from the window. For an icon kind the text is
 * the icon's name, so creation and each new text load the icon again.
 */
#include "user/controls/static_control.h"

#include "user/controls/control_support.h"
#include "user/system_colours.h"

#include <string>

namespace kx::platform {
namespace {

// Byte offsets of three 16-bit words. They fill static_extra_bytes (6) exactly, so a further word
// needs that constant raised too.
constexpr int font_word = 0;
constexpr int icon_word = 2;
constexpr int flags_word = 4;
constexpr WORD icon_loaded = 0x0001; // the icon came from LoadIcon of the text: it goes with the control

// Kinds without a case of their own get left-aligned text with word breaks. SS_LEFTNOWORDWRAP
// omits DT_WORDBREAK but also DT_SINGLELINE, so line breaks in the text still start new lines.
UINT text_format(DWORD style) {
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (kind_of(style)) {
    case SS_CENTER:
        return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT:
        return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_SIMPLE:
        return format | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
        return format | DT_LEFT | DT_EXPANDTABS;
    }
    return format | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
}

void paint_text(HWND control, HDC hdc, const RECT& client, DWORD style) {
    FillRect(hdc, &client, control_brush(control, hdc, CTLCOLOR_STATIC));
    HGDIOBJ font = select_control_font(hdc, HFONT(GetWindowWord(control, font_word)));
    // The client area is already filled with the control's brush; transparent mode keeps the
    // letters from painting boxes of the DC's background colour over it.
    int mode = SetBkMode(hdc, TRANSPARENT);
    std::string text = window_text(control);
    RECT area = client;
    // The last argument marks the text as disabled; an SS_SIMPLE text is drawn the same whether
    // enabled or not.
    draw_control_text(hdc, text.c_str(), area, text_format(style),
                      (style & WS_DISABLED) && kind_of(style) != SS_SIMPLE);
    SetBkMode(hdc, mode);
    SelectObject(hdc, font);
}

// The system colour of a rectangle or frame kind: black the window frames', grey the desktop's,
// white the window backgrounds'.
int colour_of(DWORD kind) {
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return COLOR_BACKGROUND;
    }
    return COLOR_WINDOW;
}

void paint(HWND control, HDC hdc) {
    DWORD style = style_of(control), kind = kind_of(style);
    RECT client;
    GetClientRect(control, &client);
    switch (kind) {
    case SS_ICON:
        FillRect(hdc, &client, control_brush(control, hdc, CTLCOLOR_STATIC));
        if (HICON icon{GetWindowWord(control, icon_word)})
            DrawIcon(hdc, 0, 0, icon);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(hdc, &client, system_brush(colour_of(kind)));
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(hdc, &client, system_brush(colour_of(kind)));
        break;
    case SS_USERITEM:
        break; // the parent draws it
    default:
        paint_text(control, hdc, client, style);
    }
}

void redraw(HWND control) {
    InvalidateRect(control, nullptr, TRUE);
    // Sends the WM_PAINT at once, so the new look is on the screen before the message that caused
    // it returns.
    UpdateWindow(control);
}

// The icon an icon static shows. One that it loaded itself is released when it loads another or
// goes, and handed over to a program that replaces it.
enum class Previous { release, hand_over };
HICON set_icon(HWND control, HICON icon, bool loaded, Previous previous_icon) {
    HICON previous(GetWindowWord(control, icon_word));
    // The flag still describes the old icon here, so this test must come before the flags word is
    // written below.
    if ((GetWindowWord(control, flags_word) & icon_loaded) && previous_icon == Previous::release)
        FreeResource(HGLOBAL(previous.value()));
    SetWindowWord(control, icon_word, icon.value());
    // A failed load leaves the flag clear, so a null icon is never freed later.
    SetWindowWord(control, flags_word, loaded && icon ? icon_loaded : 0);
    // After a release this handle is no longer valid; the callers that release ignore it.
    return previous;
}

// The text names the icon: a resource name, or 0xFF and its number. The control takes the
// icon's size.
void load_icon_of_text(HWND control) {
    std::string text = window_text(control);
    // The number follows 0xFF low byte first: the bytes FF 05 01 give 5 + 256 = 261. The length
    // comes from size() because either number byte may be zero, where a C string would end. In the
    // other case the name points into text, which must outlive the LoadIcon call.
    LPCSTR name = text.size() == 3 && static_cast<BYTE>(text[0]) == 0xFF
                      ? MAKEINTRESOURCE(static_cast<WORD>(BYTE(text[1]) | BYTE(text[2]) << 8))
                      : text.c_str();
    HICON icon = text.empty() ? HICON() : LoadIcon(HINSTANCE(GetWindowWord(control, GWW_HINSTANCE)), name);
    // Called even when nothing was loaded, so that the icon of the former text is released and not
    // shown under the new one.
    set_icon(control, icon, true, Previous::release);
    // Without an icon the control keeps its size. The move is made without redrawing; WM_SETTEXT
    // redraws afterwards.
    if (icon)
        SetWindowPos(control, HWND(), 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

} // namespace

LRESULT static_procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    bool icon_kind = kind_of(style_of(control)) == SS_ICON;
    switch (message) {
    case WM_CREATE:
        if (icon_kind)
            load_icon_of_text(control);
        return 0;
    case WM_NCDESTROY:
        // The icon goes while the window's words can still be read; the message then continues to
        // the default procedure.
        if (icon_kind)
            set_icon(control, HICON(), false, Previous::release);
        break;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(control, &ps);
        paint(control, hdc);
        EndPaint(control, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers what needs covering
    case WM_ENABLE:
        redraw(control);
        return 0;
    case WM_SETTEXT: {
        // The default procedure stores the text first, because load_icon_of_text reads it back
        // from the window.
        LRESULT done = DefWindowProc(control, message, wParam, lParam);
        if (icon_kind)
            load_icon_of_text(control);
        redraw(control);
        return done;
    }
    case WM_SETFONT:
        SetWindowWord(control, font_word, wParam);
        if (lParam)
            redraw(control);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(control, font_word);
    case STM_SETICON: {
        if (!icon_kind)
            return 0;
        // The new icon is marked as not loaded by the control, so it stays the program's to free.
        // The old one goes back to the caller even if the control had loaded it.
        HICON previous = set_icon(control, HICON(wParam), false, Previous::hand_over);
        redraw(control);
        return previous.value();
    }
    case STM_GETICON:
        return icon_kind ? GetWindowWord(control, icon_word) : 0;
    }
    return DefWindowProc(control, message, wParam, lParam);
}

} // namespace kx::platform
