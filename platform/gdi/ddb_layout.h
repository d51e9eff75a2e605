// The fixed byte layout of device-dependent bitmaps (GetBitmapBits, SetBitmapBits, CreateBitmap):
// saved files depend on it.
//  - 1 plane, 1 bit per pixel: monochrome, most significant bit first, 1 is white.
//  - 4 planes, 1 bit per pixel: the 16 VGA colours; the whole of plane 0 (bit 0 of each pixel's
//    colour index), then planes 1, 2 and 3.
//  - 1 plane, 24 bits per pixel: blue, green, red bytes per pixel.
// Every scan line of every plane is padded to a multiple of 16 bits; scan lines run top down.
#pragma once

#include "gdi/objects.h"

#include <optional>

namespace kx::platform {

std::optional<PixelFormat> ddb_format(int planes, int bits_pixel);
void ddb_shape(PixelFormat format, BYTE& planes, BYTE& bits_pixel);
int ddb_width_bytes(int width, int planes, int bits_pixel);
DWORD ddb_size(const BitmapObject& bitmap);
// Copies at most count bytes of the layout; the number copied.
DWORD ddb_read(const BitmapObject& bitmap, BYTE* out, DWORD count);
DWORD ddb_write(BitmapObject& bitmap, const BYTE* in, DWORD count);

// A new bitmap of a size and format, or none when it is too large to make.
std::optional<BitmapObject> make_bitmap(int width, int height, PixelFormat format);

} // namespace kx::platform
