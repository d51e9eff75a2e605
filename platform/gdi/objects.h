// The GDI's drawing objects as kept behind their handles.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"

#include <win/gdi.h>

#include <variant>

namespace kx::platform {

struct PenObject {
    int style;
    int width; // logical units; 0 is one pixel
    COLORREF colour;
};

struct BrushObject {
    int style; // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
    COLORREF colour;
    int hatch;
    Surface pattern;        // BS_PATTERN: a copy of the bitmap's top-left 8 x 8 pixels
    HBITMAP pattern_source; // for GetObject
};

struct FontObject {
    LOGFONT description;
};

struct BitmapObject {
    Surface surface;
    BYTE planes;
    BYTE bits_pixel;
    SIZE dimension{0, 0}; // SetBitmapDimension, in 0.1 mm
};

struct PaletteObject {};

struct GdiObject {
    std::variant<PenObject, BrushObject, FontObject, BitmapObject, Region, PaletteObject> data;
    bool stock = false;
    int references = 0; // selections into DCs, current and saved

    template <class T> T* as() { return std::get_if<T>(&data); }
};

} // namespace kx::platform
