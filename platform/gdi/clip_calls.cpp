// The clip region of a DC, kept in the DC's device coordinates.
#include "entry_points.h"
#include "gdi/gdi_state.h"

using namespace kx::platform;

namespace {

// The part of the DC's device that drawing may reach: its clip region, else all of its surface.
Region reachable(DeviceContext& dc) {
    // A clip that is set is the whole answer: the surface and the visible region are then not
    // consulted.
    if (dc.state.clip)
        return *dc.state.clip;
    Surface* surface = dc_surface(dc);
    RECT bounds = surface ? surface->bounds() : gdi().display->screen().bounds();
    // Surface coordinates become device coordinates by taking away the origin: with the origin at
    // (100, 50), a 640 by 480 surface spans (-100, -50) to (540, 430). The visible region needs
    // the same shift before the two are combined.
    Region all(rect_offset(bounds, -dc.device_origin.x, -dc.device_origin.y));
    if (dc.visible) {
        Region visible = *dc.visible;
        visible.offset(-dc.device_origin.x, -dc.device_origin.y);
        all = Region::combine(all, visible, RGN_AND);
    }
    return all;
}

// A mapping can flip an axis and swap the corners, so the mapped rectangle is put back in order
// before a region is made from it.
RECT device_rect(DeviceContext& dc, int left, int top, int right, int bottom) {
    POINT a = dc.state.mapping.to_device({left, top});
    POINT b = dc.state.mapping.to_device({right, bottom});
    return rect_normalised({a.x, a.y, b.x, b.y});
}

int combine_clip(HDC hdc, int left, int top, int right, int bottom, int mode) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return ERROR;
    Region rect(device_rect(*dc, left, top, right, bottom));
    // Without a clip the first call starts from the whole reachable area, and the result is stored
    // as an explicit clip that later calls narrow further.
    dc->state.clip = Region::combine(reachable(*dc), rect, mode);
    return dc->state.clip->complexity();
}

} // namespace

int kx::api::SelectClipRgn(HDC hdc, HRGN handle) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return ERROR;
    if (!handle) {
        // Dropping the clip must come first, or reachable would return the old one.
        dc->state.clip.reset();
        return reachable(*dc).complexity();
    }
    auto* region = find_object_as<Region>(handle);
    if (!region)
        return ERROR;
    dc->state.clip = *region; // a copy: the region stays the caller's
    return region->complexity();
}

int kx::api::IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return combine_clip(hdc, left, top, right, bottom, RGN_AND);
}

int kx::api::ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return combine_clip(hdc, left, top, right, bottom, RGN_DIFF);
}

int kx::api::OffsetClipRgn(HDC hdc, int dx, int dy) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return ERROR;
    // A DC without a clip gets one here, namely its reachable area moved by the offset.
    Region clip = reachable(*dc);
    clip.offset(dc->state.mapping.width_to_device(dx) * (dx < 0 ? -1 : 1),
                dc->state.mapping.height_to_device(dy) * (dy < 0 ? -1 : 1));
    dc->state.clip = clip;
    return clip.complexity();
}

int kx::api::GetClipBox(HDC hdc, RECT* rect) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !rect)
        return ERROR;
    Region clip = reachable(*dc);
    RECT box = clip.box();
    POINT a = dc->state.mapping.to_logical({box.left, box.top});
    POINT b = dc->state.mapping.to_logical({box.right, box.bottom});
    *rect = rect_normalised({a.x, a.y, b.x, b.y});
    // The complexity describes the region itself, so a caller can tell whether the box is the
    // exact shape or only its bounds.
    return clip.complexity();
}

BOOL kx::api::PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return FALSE;
    POINT p = dc->state.mapping.to_device({x, y});
    return reachable(*dc).contains(p.x, p.y);
}

BOOL kx::api::RectVisible(HDC hdc, const RECT* rect) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !rect)
        return FALSE;
    // The rectangle is in logical units and has to be mapped first, as the region is kept in
    // device coordinates.
    return reachable(*dc).intersects(device_rect(*dc, rect->left, rect->top, rect->right, rect->bottom));
}
