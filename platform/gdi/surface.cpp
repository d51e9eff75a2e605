/*
 * Translates colours to the pixel values of a surface's format and back, and allocates a surface's
 * pixels. A COLORREF passes through pixel_from_colour before it is stored and through
 * colour_from_pixel when it is read. For rgb the round trip keeps the colour, while mono and vga16
 * reduce it to one of 2 or 16. The functions share nothing but the constant palette.
 */
#include "gdi/surface.h"

#include <limits>

namespace kx::platform {

namespace {

// The palette of the VGA and EGA display drivers: complementary colours at index i and 15 - i,
// so that inverting an index inverts the colour.
constexpr COLORREF vga_colours[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// The square root is left out because callers compare distances only; the largest value, 3 * 255 *
// 255 = 195075, fits an int.
int distance(COLORREF a, COLORREF b) {
    int dr = GetRValue(a) - GetRValue(b);
    int dg = GetGValue(a) - GetGValue(b);
    int db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

const COLORREF* vga_palette() {
    return vga_colours;
}

Pixel pixel_mask(PixelFormat format) {
    switch (format) {
    case PixelFormat::mono:
        return 0x1;
    case PixelFormat::vga16:
        return 0xF;
    case PixelFormat::rgb:
        return 0xFFFFFF;
    }
    return 0;
}

Pixel pixel_from_colour(PixelFormat format, COLORREF colour) {
    colour &= 0xFFFFFF;
    switch (format) {
    case PixelFormat::mono:
        // Windows maps a colour to white when its intensity is at least half.
        return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) >= 3 * 128 ? 1 : 0;
    case PixelFormat::vga16: {
        Pixel best = 0;
        int best_distance = std::numeric_limits<int>::max();
        for (Pixel i = 0; i < 16; ++i) {
            int d = distance(colour, vga_colours[i]);
            // The strict comparison keeps the lower index on a tie: RGB(64, 0, 0) is 4096 away
            // from both index 0 and index 1, and becomes 0.
            if (d < best_distance) {
                best = i;
                best_distance = d;
            }
        }
        return best;
    }
    case PixelFormat::rgb:
        // COLORREF holds red in its low byte and the pixel holds it in bits 16 to 23, so RGB(1, 2,
        // 3), which is 0x030201, becomes 0x010203.
        return (Pixel(GetRValue(colour)) << 16) | (Pixel(GetGValue(colour)) << 8) | GetBValue(colour);
    }
    return 0;
}

COLORREF colour_from_pixel(PixelFormat format, Pixel pixel) {
    switch (format) {
    case PixelFormat::mono:
        return (pixel & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    case PixelFormat::vga16:
        return vga_colours[pixel & 0xF];
    case PixelFormat::rgb:
        return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
    }
    return 0;
}

// The sides are widened before multiplying so that the count is not formed in int; neither may be
// negative.
Surface::Surface(int w, int h, PixelFormat f, Pixel fill)
    : width(w), height(h), format(f), pixels(std::size_t(w) * std::size_t(h), fill) {}

} // namespace kx::platform
