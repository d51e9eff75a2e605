// For the window manager: DCs of windows are DCs on the screen whose device (0, 0) lies at a
// window's client origin and whose drawing is limited to the part of the screen the window may
// paint (its visible region, clipped further by the update region while painting).
#pragma once

#include "gdi/region.h"

#include <win/gdi.h>

namespace kx::platform {

// A new DC on the screen; the window manager deletes it with DeleteDC.
HDC create_window_dc(POINT origin, const Region& visible);
// Moves an existing window DC (the window moved, or its visible part changed).
void set_window_dc_area(HDC hdc, POINT origin, const Region& visible);

} // namespace kx::platform
