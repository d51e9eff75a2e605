// A rectangle of device pixels: the screen, or the bits of a bitmap.
#pragma once

#include <win/gdi.h>

#include <cstdint>
#include <vector>

namespace kx::platform {

// How a surface's pixel values map to colours. Every surface keeps one 32-bit value per pixel;
// raster operations work on the bits of those values, masked to the format's significant bits.
enum class PixelFormat {
    mono,  // 0 black, 1 white
    vga16, // an index into the 16 colours of the VGA palette
    rgb,   // 0x00RRGGBB
};

using Pixel = std::uint32_t;

Pixel pixel_mask(PixelFormat format);
// The device pixel nearest to a colour (palette requests are taken as their RGB part).
Pixel pixel_from_colour(PixelFormat format, COLORREF colour);
COLORREF colour_from_pixel(PixelFormat format, Pixel pixel);
// The colours of the VGA palette, in index order.
const COLORREF* vga_palette();

struct Surface {
    Surface() = default;
    Surface(int width, int height, PixelFormat format, Pixel fill = 0);

    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::mono;
    std::vector<Pixel> pixels;

    Pixel* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const Pixel* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
    Pixel at(int x, int y) const { return row(y)[x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    RECT bounds() const { return {0, 0, width, height}; }
};

} // namespace kx::platform
