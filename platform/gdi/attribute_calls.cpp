// The drawing attributes of a DC.
#include "gdi/gdi_state.h"

using namespace kx::platform;

namespace {

// Sets one attribute of a DC's state and returns the previous value, or fail without a DC.
template <class T, class V> T exchange(HDC hdc, T DcState::*member, V value, T fail) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return fail;
    T previous = dc->state.*member;
    dc->state.*member = T(value);
    return previous;
}

template <class T> T read(HDC hdc, T DcState::*member, T fail) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? dc->state.*member : fail;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    return exchange(hdc, &DcState::text_colour, colour, COLORREF(0x80000000));
}
COLORREF GetTextColor(HDC hdc) {
    return read(hdc, &DcState::text_colour, COLORREF(0));
}
COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    return exchange(hdc, &DcState::bk_colour, colour, COLORREF(0x80000000));
}
COLORREF GetBkColor(HDC hdc) {
    return read(hdc, &DcState::bk_colour, COLORREF(0));
}

int SetBkMode(HDC hdc, int mode) {
    return mode == TRANSPARENT || mode == OPAQUE ? exchange(hdc, &DcState::bk_mode, mode, 0) : 0;
}
int GetBkMode(HDC hdc) {
    return read(hdc, &DcState::bk_mode, 0);
}

int SetROP2(HDC hdc, int mode) {
    return mode >= R2_BLACK && mode <= R2_WHITE ? exchange(hdc, &DcState::rop2, mode, 0) : 0;
}
int GetROP2(HDC hdc) {
    return read(hdc, &DcState::rop2, 0);
}

int SetPolyFillMode(HDC hdc, int mode) {
    return mode == ALTERNATE || mode == WINDING ? exchange(hdc, &DcState::poly_fill_mode, mode, 0) : 0;
}
int GetPolyFillMode(HDC hdc) {
    return read(hdc, &DcState::poly_fill_mode, 0);
}

int SetStretchBltMode(HDC hdc, int mode) {
    return mode >= BLACKONWHITE && mode <= COLORONCOLOR ? exchange(hdc, &DcState::stretch_mode, mode, 0) : 0;
}
int GetStretchBltMode(HDC hdc) {
    return read(hdc, &DcState::stretch_mode, 0);
}

UINT SetTextAlign(HDC hdc, UINT align) {
    return exchange(hdc, &DcState::text_align, align, UINT(0));
}
UINT GetTextAlign(HDC hdc) {
    return read(hdc, &DcState::text_align, UINT(0));
}

int SetTextJustification(HDC hdc, int extra, int breaks) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    dc->state.justify_extra = breaks > 0 ? extra : 0;
    dc->state.justify_breaks = breaks > 0 ? breaks : 0;
    return 1;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
    return exchange(hdc, &DcState::char_extra, extra, 0x8000);
}
int GetTextCharacterExtra(HDC hdc) {
    return read(hdc, &DcState::char_extra, 0x8000);
}

COLORREF GetNearestColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    PixelFormat format = dc_format(*dc);
    return colour_from_pixel(format, pixel_from_colour(format, colour));
}
