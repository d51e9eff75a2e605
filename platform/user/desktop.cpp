/*
 * Fills with the background colour those parts of the screen where the desktop itself shows. The
 * part asked for is cut down to the desktop's own pixels, and a DC limited to that region does the
 * fill. A flag kept per session widens the first request to the whole desktop.
 */
#include "user/desktop.h"
#include "entry_points.h"

#include "gdi/window_dc.h"
#include "kernel/session.h"
#include "user/system_colours.h"
#include "user/visible_region.h"

namespace kx::platform {
namespace {

// The screen starts blank: the first time the desktop paints, it paints all it shows.
struct DesktopPaint {
    bool painted_once = false;
};

} // namespace

void paint_desktop(const Region& screen_part) {
    Window& desktop = window_manager().desktop();
    bool& painted_once = session_local<DesktopPaint>().painted_once;
    Region wanted = painted_once ? screen_part : Region(desktop.rect);
    painted_once = true;
    Region shown = Region::combine(own_pixels(desktop), wanted, RGN_AND);
    if (shown.empty())
        return;
    HDC hdc = create_window_dc({0, 0}, shown);
    // The box may cover more than the region, but the DC clips the fill to it.
    RECT box = shown.box();
    FillRect(hdc, &box, system_brush(COLOR_BACKGROUND));
    DeleteDC(hdc);
}

} // namespace kx::platform

using namespace kx::platform;

HWND kx::api::GetDesktopWindow() {
    return window_manager().desktop().handle;
}
