// The 3D border and the etched line, in the light and dark edge colours of the defaults table.
#pragma once

#include <windows.h>

namespace zel {

enum class Relief { raised, sunken };
enum class Direction { horizontal, vertical };

// A border `width` pixels wide inside the rectangle.
void draw_3d_border(HDC hdc, const RECT& rect, int width, Relief relief);
// A groove (sunken) or ridge (raised) through the middle of the rectangle.
void draw_etched_line(HDC hdc, const RECT& rect, Direction direction, Relief relief);

} // namespace zel
