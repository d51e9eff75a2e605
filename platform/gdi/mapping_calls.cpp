// Mapping modes, window and viewport.
#include "entry_points.h"
#include "gdi/gdi_state.h"

using namespace kx::platform;

namespace {

// WORD drops the upper half of each coordinate, so callers get back values modulo 65536 although
// the mapping keeps full ints.
DWORD pack(POINT p) {
    return DWORD(MAKELONG(WORD(p.x), WORD(p.y)));
}
DWORD pack(SIZE s) {
    return DWORD(MAKELONG(WORD(s.cx), WORD(s.cy)));
}

// The pointer leads into the live device context, so writing through it changes the mapping at
// once. It is null for a handle that find_dc does not know.
Mapping* mapping_of(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? &dc->state.mapping : nullptr;
}

// Extents change only in the two modes that let the application choose them.
DWORD set_extent(HDC hdc, SIZE Mapping::*member, int x, int y) {
    Mapping* m = mapping_of(hdc);
    if (!m)
        return 0;
    SIZE previous = m->*member;
    // A zero extent is refused because the conversions divide by the extents. A refused call still
    // returns the current extent, so the result does not tell whether anything changed.
    if (x == 0 || y == 0 || (m->mode != MM_ISOTROPIC && m->mode != MM_ANISOTROPIC))
        return pack(previous);
    m->*member = {x, y};
    // In MM_ISOTROPIC this may alter the viewport extent even when the window extent was set:
    // window 100 x 100 against viewport 200 x 100 leaves the viewport at 100 x 100. The previous
    // value is therefore taken before it.
    m->adjust_isotropic();
    return pack(previous);
}

DWORD set_origin(HDC hdc, POINT Mapping::*member, int x, int y, bool relative) {
    Mapping* m = mapping_of(hdc);
    if (!m)
        return 0;
    POINT previous = m->*member;
    // Origins may change in every mode. Moving (10, 20) by (5, -5) stores (15, 15) and returns the
    // packed (10, 20).
    m->*member = relative ? POINT{previous.x + x, previous.y + y} : POINT{x, y};
    return pack(previous);
}

} // namespace

int kx::api::SetMapMode(HDC hdc, int mode) {
    Mapping* m = mapping_of(hdc);
    if (!m || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int previous = m->mode;
    // Choosing the current mode again is not a no-op: except in MM_ANISOTROPIC it resets the
    // extents, including those an application set in MM_ISOTROPIC. The origins stay.
    m->set_mode(mode, gdi().geometry());
    return previous;
}

int kx::api::GetMapMode(HDC hdc) {
    Mapping* m = mapping_of(hdc);
    return m ? m->mode : 0;
}

DWORD kx::api::SetWindowExt(HDC hdc, int x, int y) {
    return set_extent(hdc, &Mapping::window_ext, x, y);
}
DWORD kx::api::SetViewportExt(HDC hdc, int x, int y) {
    return set_extent(hdc, &Mapping::viewport_ext, x, y);
}
DWORD kx::api::SetWindowOrg(HDC hdc, int x, int y) {
    return set_origin(hdc, &Mapping::window_org, x, y, false);
}
DWORD kx::api::SetViewportOrg(HDC hdc, int x, int y) {
    return set_origin(hdc, &Mapping::viewport_org, x, y, false);
}
DWORD kx::api::OffsetWindowOrg(HDC hdc, int x, int y) {
    return set_origin(hdc, &Mapping::window_org, x, y, true);
}
DWORD kx::api::OffsetViewportOrg(HDC hdc, int x, int y) {
    return set_origin(hdc, &Mapping::viewport_org, x, y, true);
}

DWORD kx::api::GetWindowExt(HDC hdc) {
    Mapping* m = mapping_of(hdc);
    return m ? pack(m->window_ext) : 0;
}
DWORD kx::api::GetViewportExt(HDC hdc) {
    Mapping* m = mapping_of(hdc);
    return m ? pack(m->viewport_ext) : 0;
}
DWORD kx::api::GetWindowOrg(HDC hdc) {
    Mapping* m = mapping_of(hdc);
    return m ? pack(m->window_org) : 0;
}
DWORD kx::api::GetViewportOrg(HDC hdc) {
    Mapping* m = mapping_of(hdc);
    return m ? pack(m->viewport_org) : 0;
}

BOOL kx::api::LPtoDP(HDC hdc, POINT* points, int count) {
    Mapping* m = mapping_of(hdc);
    // A null array is accepted when there is nothing to convert. The points are otherwise
    // overwritten in place.
    if (!m || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = m->to_device(points[i]);
    return TRUE;
}

BOOL kx::api::DPtoLP(HDC hdc, POINT* points, int count) {
    Mapping* m = mapping_of(hdc);
    if (!m || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = m->to_logical(points[i]);
    return TRUE;
}

DWORD kx::api::GetDCOrg(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? pack(dc->device_origin) : 0;
}
