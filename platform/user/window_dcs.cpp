/*
 * Hands out DCs for windows and keeps their origin and drawing area in step with the window. A DC
 * is entered in the window's list when acquired, and refresh_dc works out its area again from the
 * visible region and, while painting, the part being painted. An ordinary DC is deleted on
 * release. The private DC of a CS_OWNDC class stays in the list until release_all_dcs.
 */
#include "user/window_dcs.h"

#include "gdi/window_dc.h"
#include "kernel/rollback.h"
#include "user/visible_region.h"
#include "user/window_tree.h"

#include <algorithm>

namespace kx::platform {
namespace {

WindowDc* find_dc_of(Window& window, HDC hdc) {
    auto it =
        std::find_if(window.dcs.begin(), window.dcs.end(), [&](const WindowDc& dc) { return dc.hdc == hdc; });
    return it == window.dcs.end() ? nullptr : &*it;
}

POINT origin_of(const Window& window, bool whole_window) {
    if (!whole_window)
        return client_origin(window);
    RECT r = window_on_screen(window);
    return POINT{r.left, r.top};
}

Region area_of(const Window& window, const WindowDc& dc) {
    Region area = visible_region(window, dc.whole_window ? WindowArea::whole : WindowArea::client,
                                 clips_children(window));
    if (dc.painting) {
        Region part = dc.paint_area;
        POINT origin = client_origin(window);
        // The paint area is kept in client coordinates and is moved to the screen before it is
        // intersected with the visible region.
        part.offset(origin.x, origin.y);
        area = Region::combine(area, part, RGN_AND);
    }
    return area;
}

bool has_own_dc(const Window& window) {
    return window.window_class && (window.window_class->info.style & CS_OWNDC);
}

} // namespace

void refresh_dc(const Window& window, const WindowDc& dc) {
    set_window_dc_area(dc.hdc, origin_of(window, dc.whole_window), area_of(window, dc));
}

HDC acquire_window_dc(Window& window, bool whole_window) {
    if (!whole_window && has_own_dc(window) && window.own_dc) {
        WindowDc* own = find_dc_of(window, window.own_dc);
        // Drops a paint limit that is still set, so the private DC covers the full visible client
        // area again.
        own->painting = false;
        refresh_dc(window, *own);
        return window.own_dc;
    }
    WindowDc dc{create_window_dc(origin_of(window, whole_window), Region()), whole_window};
    // Deletes the new DC if anything throws before the window's list holds it; after commit the
    // list is responsible for it.
    Rollback delete_dc([&] { DeleteDC(dc.hdc); });
    refresh_dc(window, dc);
    window.dcs.push_back(dc);
    delete_dc.commit();
    if (!whole_window && has_own_dc(window))
        window.own_dc = dc.hdc;
    return dc.hdc;
}

void begin_paint_area(Window& window, HDC hdc, const Region& client_part) {
    if (WindowDc* dc = find_dc_of(window, hdc)) {
        dc->painting = true;
        dc->paint_area = client_part;
        refresh_dc(window, *dc);
    }
}

bool release_window_dc(Window& window, HDC hdc) {
    WindowDc* dc = find_dc_of(window, hdc);
    if (!dc)
        return false;
    // The private DC survives its release and merely loses the paint limit, so a later acquire
    // returns the same handle.
    if (hdc == window.own_dc) {
        dc->painting = false;
        refresh_dc(window, *dc);
        return true;
    }
    std::erase_if(window.dcs, [&](const WindowDc& d) { return d.hdc == hdc; });
    DeleteDC(hdc);
    return true;
}

void release_all_dcs(Window& window) {
    for (const WindowDc& dc : window.dcs)
        DeleteDC(dc.hdc);
    window.dcs.clear();
    // Cleared together with the list, because acquire_window_dc expects a non-null own_dc to be
    // found there.
    window.own_dc = HDC();
}

} // namespace kx::platform
