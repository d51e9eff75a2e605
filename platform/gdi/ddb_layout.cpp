/*
 * Translates between a bitmap's surface, which holds one value per pixel, and the packed bytes
 * that applications see. A single walk over planes, rows and bytes serves both reading and
 * writing, so the two agree on every offset. The planes and bits per pixel set when a bitmap is
 * made decide its stride, its total size and how each byte is unpacked.
 */
#include "gdi/ddb_layout.h"

#include <vector>

namespace kx::platform {

namespace {

// The largest bitmap the platform makes: 16-bit sides, and at most 64 MiB of pixels.
constexpr int max_side = 32767;
constexpr std::size_t max_pixels = 16u * 1024 * 1024;

} // namespace

std::optional<PixelFormat> ddb_format(int planes, int bits_pixel) {
    if (planes == 1 && bits_pixel == 1)
        return PixelFormat::mono;
    if (planes == 4 && bits_pixel == 1)
        return PixelFormat::vga16;
    if (planes == 1 && bits_pixel == 24)
        return PixelFormat::rgb;
    return std::nullopt;
}

void ddb_shape(PixelFormat format, BYTE& planes, BYTE& bits_pixel) {
    planes = format == PixelFormat::vga16 ? 4 : 1;
    bits_pixel = format == PixelFormat::rgb ? 24 : 1;
}

int ddb_width_bytes(int width, int, int bits_pixel) {
    // Bits are rounded up to whole 16-bit words for one plane: 17 monochrome pixels take 4 bytes,
    // and 3 pixels of 24 bits take 10.
    return (width * bits_pixel + 15) / 16 * 2;
}

DWORD ddb_size(const BitmapObject& b) {
    return DWORD(ddb_width_bytes(b.surface.width, b.planes, b.bits_pixel)) * DWORD(b.surface.height) *
           b.planes;
}

namespace {

// Walks every byte of the layout: visit(byte offset, surface row, first pixel, plane).
template <class Visit> void for_each_byte(const BitmapObject& b, Visit visit) {
    int stride = ddb_width_bytes(b.surface.width, b.planes, b.bits_pixel);
    DWORD plane_size = DWORD(stride) * DWORD(b.surface.height);
    for (int plane = 0; plane < b.planes; ++plane)
        for (int y = 0; y < b.surface.height; ++y)
            for (int i = 0; i < stride; ++i)
                visit(plane * plane_size + DWORD(y * stride + i), y, i, plane);
}

} // namespace

DWORD ddb_read(const BitmapObject& b, BYTE* out, DWORD count) {
    DWORD size = std::min(count, ddb_size(b));
    const Surface& s = b.surface;
    for_each_byte(b, [&](DWORD offset, int y, int i, int plane) {
        if (offset >= size)
            return;
        const Pixel* row = s.row(y);
        BYTE value = 0;
        if (b.bits_pixel == 24) {
            int x = i / 3;
            // Bytes past the last pixel are padding and read as 0.
            if (x < s.width)
                value = BYTE(row[x] >> (8 * (i % 3))); // blue, green, red
        } else {
            for (int bit = 0; bit < 8; ++bit) {
                int x = i * 8 + bit;
                // Byte 1, bit 2 is pixel 10 and maps to mask 0x20.
                if (x < s.width && ((row[x] >> plane) & 1))
                    value |= BYTE(0x80 >> bit);
            }
        }
        out[offset] = value;
    });
    return size;
}

DWORD ddb_write(BitmapObject& b, const BYTE* in, DWORD count) {
    DWORD size = std::min(count, ddb_size(b));
    Surface& s = b.surface;
    for_each_byte(b, [&](DWORD offset, int y, int i, int plane) {
        // A short count leaves the pixels beyond it as they were.
        if (offset >= size)
            return;
        Pixel* row = s.row(y);
        BYTE value = in[offset];
        if (b.bits_pixel == 24) {
            int x = i / 3;
            if (x < s.width) {
                int shift = 8 * (i % 3);
                // Only one of the three colour bytes is replaced, as the others arrive in separate
                // visits.
                row[x] = (row[x] & ~(Pixel(0xFF) << shift)) | (Pixel(value) << shift);
            }
        } else {
            for (int bit = 0; bit < 8; ++bit) {
                int x = i * 8 + bit;
                // Each pass sets one bit of the colour index and keeps the rest, so index 5 is
                // built from planes 0 and 2.
                if (x < s.width)
                    row[x] = (row[x] & ~(Pixel(1) << plane)) | (Pixel((value >> (7 - bit)) & 1) << plane);
            }
        }
    });
    return size;
}

std::optional<BitmapObject> make_bitmap(int width, int height, PixelFormat format) {
    // Empty sizes are refused here, so callers that want the 1 by 1 bitmap must handle them first.
    // A size of 16384 by 1024 is exactly at the pixel limit and passes.
    if (width <= 0 || height <= 0 || width > max_side || height > max_side ||
        std::size_t(width) * std::size_t(height) > max_pixels)
        return std::nullopt;
    BitmapObject bitmap{Surface(width, height, format, 0), 1, 1, {0, 0}};
    ddb_shape(format, bitmap.planes, bitmap.bits_pixel);
    return bitmap;
}

} // namespace kx::platform
