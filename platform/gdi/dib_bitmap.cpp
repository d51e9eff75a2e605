/*
 * Carries pictures between the DIB reader and the GDI's own bitmap objects. A packed DIB is
 * parsed, its bits located and decoded to plain colours, and bitmap_from_dib turns these into a
 * registered object; the first step to fail sets the error and ends the chain with a null handle.
 */
#include "gdi/dib_bitmap.h"

#include "gdi/ddb_layout.h"
#include "gdi/gdi_state.h"

#include <cstring>

namespace kx::platform {

std::size_t dib_bits_extent(const DibFormat& f) {
    // The length of RLE data cannot be worked out from the dimensions, so the header's own figure
    // is given, even when it is 0.
    if (f.compression == BI_RLE4 || f.compression == BI_RLE8)
        return f.image_size;
    return dib_stride(f.width, f.bit_count) * std::size_t(f.height);
}

void put_colours(BitmapObject& bitmap, const ColourImage& image) {
    Surface& s = bitmap.surface;
    // Only the area common to both is written; bitmap pixels outside the image stay as they were.
    for (int y = 0; y < std::min(s.height, image.height); ++y)
        for (int x = 0; x < std::min(s.width, image.width); ++x)
            s.row(y)[x] = pixel_from_colour(
                s.format, image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)]);
}

ColourImage get_colours(const BitmapObject& bitmap) {
    const Surface& s = bitmap.surface;
    ColourImage image{s.width, s.height, std::vector<COLORREF>(s.pixels.size())};
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        image.pixels[i] = colour_from_pixel(s.format, s.pixels[i]);
    return image;
}

HBITMAP bitmap_from_packed_dib(std::span<const BYTE> packed, DibError& error) {
    DibFormat format;
    error = parse_dib_info(packed, false, format);
    if (!error.empty())
        return HBITMAP();
    std::span<const BYTE> bits;
    // parse_dib_info has already made sure that info_size lies within the data, which subspan
    // requires.
    error = dib_bits_within(format, packed.subspan(format.info_size), bits);
    if (!error.empty())
        return HBITMAP();
    ColourImage image;
    error = decode_dib_bits(format, bits, image);
    if (!error.empty())
        return HBITMAP();
    return bitmap_from_dib(format, image, error);
}

HBITMAP bitmap_from_dib(const DibFormat& format, const ColourImage& image, DibError& error) {
    // Depth counts as well as colours: a 4-bit DIB with a two-entry table still gets the screen's
    // format.
    PixelFormat pixels =
        format.bit_count == 1 && format.palette.size() <= 2 ? PixelFormat::mono : gdi().screen_format();
    auto bitmap = make_bitmap(format.width, format.height, pixels);
    if (!bitmap) {
        error = "bitmap is too large";
        return HBITMAP();
    }
    put_colours(*bitmap, image);
    return HBITMAP(add_object(GdiObject{std::move(*bitmap)}).value());
}

} // namespace kx::platform
