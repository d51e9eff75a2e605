/*
 * Converts between a ColourImage and a PNG file through libpng's simplified API, with a tightly
 * packed RGB byte buffer in between. Failures are reported as false on writing and as an empty
 * optional on reading.
 */
#include "gdi/png_file.h"

#include <png.h>

#include <vector>

namespace kx::platform {

bool write_png_file(const ColourImage& image, const std::filesystem::path& file) {
    // Three bytes per pixel in the order red, green, blue. libpng reads width x height pixels from
    // this buffer, so image.pixels must hold at least that many.
    std::vector<png_byte> rgb(image.pixels.size() * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        rgb[i * 3] = GetRValue(image.pixels[i]);
        rgb[i * 3 + 1] = GetGValue(image.pixels[i]);
        rgb[i * 3 + 2] = GetBValue(image.pixels[i]);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    // The second zero is the row stride, which tells libpng that rows follow one another without
    // padding.
    return png_image_write_to_file(&png, file.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::optional<ColourImage> read_png_file(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        return std::nullopt;
    // Whatever the file holds, read it as 8-bit RGB.
    png.format = PNG_FORMAT_RGB;
    // The size depends on the format, so the format must be set before this line and after the
    // header read, which fills in the file's own.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    ColourImage image{int(png.width), int(png.height),
                      std::vector<COLORREF>(std::size_t(png.width) * png.height)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = RGB(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return image;
}

} // namespace kx::platform
