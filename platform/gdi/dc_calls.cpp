// Creating, saving and deleting device contexts.
#include "entry_points.h"
#include "gdi/gdi_state.h"
#include "gdi/window_dc.h"

#include <strings.h>

namespace kx::platform {

namespace {

// Each new DC starts with stock objects selected, so its state has a pen, brush and font from the
// beginning.
HDC add_dc(DcKind kind, POINT origin = {0, 0}, std::optional<Region> visible = std::nullopt) {
    GdiState& g = gdi();
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kind;
    dc->device_origin = origin;
    dc->visible = std::move(visible);
    dc->state.pen = HPEN(g.stock[BLACK_PEN].value());
    dc->state.brush = HBRUSH(g.stock[WHITE_BRUSH].value());
    dc->state.font = HFONT(g.stock[SYSTEM_FONT].value());
    if (kind == DcKind::memory)
        dc->state.bitmap = g.default_bitmap;
    // The handles must all be in place before this, because the state is released as a whole when
    // the DC is deleted or restored over.
    retain_state(dc->state);
    return g.dcs.add(std::move(dc));
}

bool names_display(LPCSTR driver) {
    return driver && strcasecmp(driver, "DISPLAY") == 0;
}

} // namespace

HDC create_window_dc(POINT origin, const Region& visible) {
    return add_dc(DcKind::screen, origin, visible);
}

// The saved and current states are left alone, so a clip kept in device coordinates moves along
// with the origin. An unknown handle is ignored.
void set_window_dc_area(HDC hdc, POINT origin, const Region& visible) {
    if (DeviceContext* dc = find_dc(hdc)) {
        dc->device_origin = origin;
        dc->visible = visible;
    }
}

} // namespace kx::platform

using namespace kx::platform;

HDC kx::api::CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    return names_display(driver) ? add_dc(DcKind::screen) : HDC();
}

HDC kx::api::CreateIC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    return names_display(driver) ? add_dc(DcKind::information) : HDC();
}

HDC kx::api::CreateCompatibleDC(HDC hdc) {
    // A null DC is accepted, and a given one is only checked: none of its settings are copied.
    if (hdc && !find_dc(hdc))
        return HDC();
    return add_dc(DcKind::memory);
}

BOOL kx::api::DeleteDC(HDC hdc) {
    GdiState& g = gdi();
    auto dc = g.dcs.remove(hdc);
    if (!dc)
        return FALSE;
    for (const DcState& saved : dc->saved)
        release_state(saved);
    release_state(dc->state);
    return TRUE;
}

int kx::api::SaveDC(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    // The copy holds the same objects as the current state, so they need a second retain to match
    // its own release.
    retain_state(dc->state);
    return int(dc->saved.size());
}

BOOL kx::api::RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return FALSE;
    int depth = int(dc->saved.size());
    // With three saved states, -1 means level 3 and -3 means level 1, while 0 and -4 both come out
    // as level 0 and are refused.
    int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth)
        return FALSE;
    while (int(dc->saved.size()) > level) {
        release_state(dc->saved.back());
        dc->saved.pop_back();
    }
    // The current state gives up its objects before it is replaced. The saved one brings its own
    // retain along, so no new one is taken.
    release_state(dc->state);
    dc->state = std::move(dc->saved.back());
    dc->saved.pop_back();
    return TRUE;
}
