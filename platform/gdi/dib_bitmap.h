// Between device-independent bitmaps in memory and the GDI's bitmaps.
#pragma once

#include "gdi/dib.h"
#include "gdi/objects.h"

namespace kx::platform {

// The bytes of bits that a format's image occupies.
std::size_t dib_bits_extent(const DibFormat& format);

void put_colours(BitmapObject& bitmap, const ColourImage& image);
ColourImage get_colours(const BitmapObject& bitmap);

// A bitmap made from a packed DIB (BITMAPINFO then bits, as bitmap resources hold them): a DIB
// of two colours becomes a monochrome bitmap, any other one a bitmap of the screen's format.
// None, with error set, when the data is malformed.
HBITMAP bitmap_from_packed_dib(std::span<const BYTE> packed, DibError& error);
// The same for a DIB already read.
HBITMAP bitmap_from_dib(const DibFormat& format, const ColourImage& image, DibError& error);

} // namespace kx::platform
