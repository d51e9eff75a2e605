/*
 * Measures a font to get the base units and scales dialog units by them into pixels. MapDialogRect
 * measures nothing: it reads the units kept in the dialog's window words, so they must be stored
 * there before it is called.
 */
#include "user/dialogs/dialog_units.h"
#include "entry_points.h"

#include "user/dialogs/dialog_words.h"

namespace kx::platform {

BaseUnits base_units_of(HFONT font) {
    HDC screen = GetDC(HWND());
    HGDIOBJ previous = SelectObject(screen, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(screen, &tm);
    SelectObject(screen, previous);
    ReleaseDC(HWND(), screen);
    return {tm.tmAveCharWidth, tm.tmHeight};
}

RECT to_pixels(int x, int y, int cx, int cy, BaseUnits units) {
    int left = units.across(x), top = units.down(y);
    // The size is scaled apart from the origin: with x = 1, cx = 1 and a base unit of 6, MulDiv
    // rounds 1.5 up to 2 twice, so right is 4, where across(2) would give 3.
    return RECT{left, top, left + units.across(cx), top + units.down(cy)};
}

} // namespace kx::platform

using namespace kx::platform;

LONG kx::api::GetDialogBaseUnits() {
    BaseUnits units = base_units_of(HFONT());
    return MAKELONG(WORD(units.x), WORD(units.y));
}

BOOL kx::api::MapDialogRect(HWND dialog, LPRECT rect) {
    BaseUnits units{::GetWindowWord(dialog, dialog_words::unit_x),
                    ::GetWindowWord(dialog, dialog_words::unit_y)};
    // A zero base unit would collapse every coordinate to 0, so the rectangle is left as it was.
    if (!rect || !units.x || !units.y)
        return FALSE;
    *rect = RECT{units.across(rect->left), units.down(rect->top), units.across(rect->right),
                 units.down(rect->bottom)};
    return TRUE;
}
