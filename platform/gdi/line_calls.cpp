// The current position and lines.
#include "entry_points.h"
#include "gdi/gdi_state.h"
#include "gdi/target.h"

using namespace kx::platform;

namespace {

// Each coordinate keeps only its low 16 bits, x in the low word: (-1, 2) packs to 0x0002FFFF.
DWORD pack(POINT p) {
    return DWORD(MAKELONG(WORD(p.x), WORD(p.y)));
}

// Draws the open path through points with the DC's pen.
BOOL draw_path(HDC hdc, const POINT* points, int count) {
    auto target = Target::of(hdc);
    if (!target || !points || count < 2)
        return FALSE;
    auto style = target->line_style();
    // Without a line style there is nothing to draw, and that counts as success.
    if (!style)
        return TRUE;
    // One raster serves the whole path, so a dash begun on one segment runs on round the corner
    // into the next.
    LineRaster line(target->painter(), *style);
    for (int i = 1; i < count; ++i)
        line.segment(target->to_surface(points[i - 1]), target->to_surface(points[i]));
    return TRUE;
}

} // namespace

DWORD kx::api::MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    POINT previous = dc->state.position;
    dc->state.position = {x, y};
    return pack(previous);
}

DWORD kx::api::GetCurrentPosition(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? pack(dc->state.position) : 0;
}

BOOL kx::api::LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return FALSE;
    POINT path[2] = {dc->state.position, {x, y}};
    BOOL drawn = draw_path(hdc, path, 2);
    // The position moves to the end point even when draw_path reports failure.
    dc->state.position = {x, y};
    return drawn;
}

BOOL kx::api::Polyline(HDC hdc, const POINT* points, int count) {
    return draw_path(hdc, points, count);
}
