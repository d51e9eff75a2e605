/*
 * Carries a control's notifications and colour requests to its parent, and draws disabled text and
 * grey areas on displays with or without a true grey. Where the grey cannot be shown exactly, a
 * dither brush is laid over the area instead. Nothing is kept between calls, and the brushes and
 * bitmaps made for a dither are deleted before the drawing function returns.
 */
#include "user/controls/control_support.h"

#include "user/system_colours.h"

namespace kx::platform {

void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    // The identifier goes in wParam, the handle and code in lParam. The parent's handler runs to
    // its end before this returns.
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    MAKELPARAM(control.value(), code));
}

HBRUSH control_brush(HWND control, HDC hdc, int kind) {
    LPARAM which = MAKELPARAM(control.value(), WORD(kind));
    HWND parent = GetParent(control);
    LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc.value(), which) : 0;
    // A parent that answers 0 leaves the choice to the default colours.
    if (!brush)
        brush = DefWindowProc(control, WM_CTLCOLOR, hdc.value(), which);
    return HBRUSH(WORD(brush));
}

std::string window_text(HWND control) {
    std::string text(std::size_t(GetWindowTextLength(control)) + 1, '\0');
    // The buffer had one extra character for the terminator; this cuts the string to what was
    // really copied.
    text.resize(std::size_t(GetWindowText(control, text.data(), int(text.size()))));
    return text;
}

namespace {

bool shows(HDC hdc, COLORREF colour) {
    return GetNearestColor(hdc, colour) == colour;
}

// A brush of alternate black and white pixels.
HBRUSH halftone_brush() {
    static const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    // Each 8-pixel row is padded to 16 bits, so the 8 rows take 16 bytes.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    // The brush keeps its own copy of the pattern. The brush itself belongs to the caller, who
    // must delete it.
    DeleteObject(pattern);
    return brush;
}

// Lays the dither over a rectangle with a raster operation.
void dither(HDC hdc, const RECT& area, DWORD rop) {
    HBRUSH brush = halftone_brush();
    HGDIOBJ previous = SelectObject(hdc, brush);
    PatBlt(hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, rop);
    // The brush has to be out of the device context before it is deleted.
    SelectObject(hdc, previous);
    DeleteObject(brush);
}

constexpr DWORD pattern_or_destination = 0x00FA0089; // DPo: the white half of the dither whitens

} // namespace

void draw_control_text(HDC hdc, const char* text, RECT& area, UINT format, bool disabled) {
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    bool grey_shows = shows(hdc, grey);
    COLORREF previous = disabled && grey_shows ? SetTextColor(hdc, grey) : GetTextColor(hdc);
    DrawText(hdc, text, -1, &area, format);
    SetTextColor(hdc, previous);
    // With DT_CALCRECT nothing was drawn, so there is nothing to dither.
    if (!disabled || grey_shows || (format & DT_CALCRECT))
        return;
    RECT inked = area;
    // The text is measured again so that the dither covers just its extent, placed as the format
    // placed it: 40 pixels centred in 0 to 100 run from 30 to 70.
    DrawText(hdc, text, -1, &inked, format | DT_CALCRECT);
    int w = inked.right - inked.left, h = inked.bottom - inked.top;
    int x = (format & DT_CENTER)  ? (area.left + area.right - w) / 2
            : (format & DT_RIGHT) ? area.right - w
                                  : area.left;
    int y = (format & DT_VCENTER)  ? (area.top + area.bottom - h) / 2
            : (format & DT_BOTTOM) ? area.bottom - h
                                   : area.top;
    inked = RECT{x, y, x + w, y + h};
    dither(hdc, inked, pattern_or_destination);
}

void fill_grey(HDC hdc, const RECT& area) {
    if (shows(hdc, GetSysColor(COLOR_BTNSHADOW)))
        FillRect(hdc, &area, system_brush(COLOR_BTNSHADOW));
    else
        dither(hdc, area, PATCOPY);
}

DWORD style_of(HWND control) {
    return static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
}

// The result is not limited to the range: a page up of 10 from 3 gives -7. Codes that ask for no
// move give no value.
std::optional<int> scroll_target(WPARAM code, const ScrollSteps& s) {
    switch (code) {
    case SB_LINEUP:
        return s.now - s.line;
    case SB_LINEDOWN:
        return s.now + s.line;
    case SB_PAGEUP:
        return s.now - s.page;
    case SB_PAGEDOWN:
        return s.now + s.page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return s.last;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return s.thumb;
    }
    return std::nullopt;
}

} // namespace kx::platform
