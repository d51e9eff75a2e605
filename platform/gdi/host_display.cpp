// The host API of the screen.
#include "gdi/bmp_file.h"
#include "gdi/dib_bitmap.h"
#include "gdi/gdi_state.h"
#include "gdi/png_file.h"

#include <kxhost_display.h>

#include <fstream>
#include <iterator>

using namespace kx::platform;

namespace kxhost {

namespace {

Image image_of(const Surface& s, RECT area) {
    area = rect_intersection(area, s.bounds());
    Image image{area.right - area.left, area.bottom - area.top, {}};
    image.pixels.reserve(std::size_t(image.width) * std::size_t(image.height));
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            image.pixels.push_back(colour_from_pixel(s.format, s.at(x, y)));
    return image;
}

ColourImage colours(const Image& image) {
    return {image.width, image.height, image.pixels};
}

} // namespace

Image capture_screen() {
    const Surface& screen = gdi().display->screen();
    return image_of(screen, screen.bounds());
}

Image capture_rect(const RECT& screen_rect) {
    return image_of(gdi().display->screen(), screen_rect);
}

Image capture_bitmap(HBITMAP bitmap) {
    auto* object = find_object_as<BitmapObject>(bitmap);
    return object ? image_of(object->surface, object->surface.bounds()) : Image{};
}

bool write_png(const Image& image, const std::filesystem::path& file) {
    return write_png_file(colours(image), file);
}
bool write_screen_png(const std::filesystem::path& file) {
    return write_png(capture_screen(), file);
}
bool write_rect_png(const RECT& screen_rect, const std::filesystem::path& file) {
    return write_png(capture_rect(screen_rect), file);
}
bool write_bitmap_png(HBITMAP bitmap, const std::filesystem::path& file) {
    return find_object_as<BitmapObject>(bitmap) && write_png(capture_bitmap(bitmap), file);
}

std::optional<Image> read_png(const std::filesystem::path& file) {
    auto image = read_png_file(file);
    if (!image)
        return std::nullopt;
    return Image{image->width, image->height, std::move(image->pixels)};
}

HBITMAP read_bmp_file(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + file.string();
        return HBITMAP();
    }
    std::vector<BYTE> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BmpFile bmp;
    DibError problem = read_bmp(data, bmp);
    if (problem.empty()) {
        if (HBITMAP bitmap = bitmap_from_dib(bmp.format, bmp.image, problem))
            return bitmap;
    }
    if (error)
        *error = file.filename().string() + ": " + problem;
    return HBITMAP();
}

bool write_bmp_file(HBITMAP bitmap, const std::filesystem::path& file) {
    auto* object = find_object_as<BitmapObject>(bitmap);
    if (!object)
        return false;
    std::vector<COLORREF> palette;
    int depth = 24;
    if (object->surface.format == PixelFormat::mono) {
        palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
        depth = 1;
    } else if (object->surface.format == PixelFormat::vga16) {
        palette.assign(vga_palette(), vga_palette() + 16);
        depth = 4;
    }
    std::vector<BYTE> bytes = write_bmp(get_colours(*object), depth, palette);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace kxhost
