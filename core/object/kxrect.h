// A plain Windows RECT (no object header), made from a KxRectangle for the Windows API.
#pragma once

#include <kx/core/export.h>

#include <win/types.h>

class KxRectangle;

struct KXCORE_API KxRect : RECT {
    KxRect() : RECT{} {}
    // Normalised: left <= right and top <= bottom.
    explicit KxRect(const KxRectangle& rectangle);
    // Left and right copied; top and bottom copied as they are when topDown is nonzero, else turned from
    // Y-up coordinates into those of an area `height` high (height - top, height - bottom).
    KxRect(const KxRectangle& rectangle, int topDown, short height);
};
