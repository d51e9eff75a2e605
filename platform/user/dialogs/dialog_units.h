// Dialog units: the base units of a dialog's font, and rectangles of a template in pixels.
#pragma once

#include <windows.h>

namespace kx::platform {

struct BaseUnits {
    int x; // the font's average character width: four dialog units
    int y; // the font's height: eight dialog units

    int across(int dialog_units) const { return MulDiv(dialog_units, x, 4); }
    int down(int dialog_units) const { return MulDiv(dialog_units, y, 8); }
};

BaseUnits base_units_of(HFONT font); // 0: the system font
// A template's x, y, cx, cy in pixels, each mapped on its own.
RECT to_pixels(int x, int y, int cx, int cy, BaseUnits units);

} // namespace kx::platform
