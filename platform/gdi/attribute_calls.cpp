// The drawing attributes of a DC.
#include "entry_points.h"
#include "gdi/gdi_state.h"

using namespace kx::platform;

namespace {

// Sets one attribute of a DC's state and returns the previous value, or fail without a DC.
template <class T, class V> T exchange(HDC hdc, T DcState::*member, V value, T fail) {
    // The DC is looked up before anything is written, so a failed call changes nothing.
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return fail;
    T previous = dc->state.*member;
    // The value may come in another type than the field has, hence the conversion to T.
    dc->state.*member = T(value);
    return previous;
}

template <class T> T read(HDC hdc, T DcState::*member, T fail) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? dc->state.*member : fail;
}

} // namespace

COLORREF kx::api::SetTextColor(HDC hdc, COLORREF colour) {
    // The failure value differs from 0, which is black and a valid previous colour.
    return exchange(hdc, &DcState::text_colour, colour, COLORREF(0x80000000));
}
COLORREF kx::api::GetTextColor(HDC hdc) {
    // Here a failure returns 0 and looks the same as black.
    return read(hdc, &DcState::text_colour, COLORREF(0));
}
COLORREF kx::api::SetBkColor(HDC hdc, COLORREF colour) {
    return exchange(hdc, &DcState::bk_colour, colour, COLORREF(0x80000000));
}
COLORREF kx::api::GetBkColor(HDC hdc) {
    return read(hdc, &DcState::bk_colour, COLORREF(0));
}

int kx::api::SetBkMode(HDC hdc, int mode) {
    // An unknown mode returns 0 before the DC is even looked up, and the old mode stays. The other
    // setters that check their mode work the same way.
    return mode == TRANSPARENT || mode == OPAQUE ? exchange(hdc, &DcState::bk_mode, mode, 0) : 0;
}
int kx::api::GetBkMode(HDC hdc) {
    return read(hdc, &DcState::bk_mode, 0);
}

int kx::api::SetROP2(HDC hdc, int mode) {
    // The raster operations are consecutive numbers, so checking both ends is enough.
    return mode >= R2_BLACK && mode <= R2_WHITE ? exchange(hdc, &DcState::rop2, mode, 0) : 0;
}
int kx::api::GetROP2(HDC hdc) {
    return read(hdc, &DcState::rop2, 0);
}

int kx::api::SetPolyFillMode(HDC hdc, int mode) {
    return mode == ALTERNATE || mode == WINDING ? exchange(hdc, &DcState::poly_fill_mode, mode, 0) : 0;
}
int kx::api::GetPolyFillMode(HDC hdc) {
    return read(hdc, &DcState::poly_fill_mode, 0);
}

int kx::api::SetStretchBltMode(HDC hdc, int mode) {
    return mode >= BLACKONWHITE && mode <= COLORONCOLOR ? exchange(hdc, &DcState::stretch_mode, mode, 0) : 0;
}
int kx::api::GetStretchBltMode(HDC hdc) {
    return read(hdc, &DcState::stretch_mode, 0);
}

UINT kx::api::SetTextAlign(HDC hdc, UINT align) {
    // The flags are stored as given, without a check. A previous value of 0 cannot be told from a
    // failure.
    return exchange(hdc, &DcState::text_align, align, UINT(0));
}
UINT kx::api::GetTextAlign(HDC hdc) {
    return read(hdc, &DcState::text_align, UINT(0));
}

int kx::api::SetTextJustification(HDC hdc, int extra, int breaks) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    // Without breaks there is nothing to spread the extra space over, so both fields are cleared:
    // 12 over 4 breaks is stored as given, 12 over 0 as 0 and 0.
    dc->state.justify_extra = breaks > 0 ? extra : 0;
    dc->state.justify_breaks = breaks > 0 ? breaks : 0;
    return 1;
}

int kx::api::SetTextCharacterExtra(HDC hdc, int extra) {
    // Zero is an ordinary spacing, so failure is reported as 0x8000 here and in the getter.
    return exchange(hdc, &DcState::char_extra, extra, 0x8000);
}
int kx::api::GetTextCharacterExtra(HDC hdc) {
    return read(hdc, &DcState::char_extra, 0x8000);
}

COLORREF kx::api::GetNearestColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    PixelFormat format = dc_format(*dc);
    // Converting to the DC's pixel format and back gives the colour that a pixel there would
    // really hold.
    return colour_from_pixel(format, pixel_from_colour(format, colour));
}
