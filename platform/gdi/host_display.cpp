// The host API of the screen.
#include "boundary/entry.h"
#include "gdi/bmp_file.h"
#include "gdi/dib_bitmap.h"
#include "gdi/gdi_state.h"
#include "gdi/png_file.h"

#include <kxhost_display.h>

#include <fstream>
#include <iterator>

using namespace kx::platform;
using kx::boundary::or_on_failure;

namespace kxhost {

namespace {

Image image_of(const Surface& s, RECT area) {
    // The area is cut to the surface first, so that no pixel outside it is read. The image can
    // therefore be smaller than asked for: an area from -10 to 90 gives a width of 90.
    area = rect_intersection(area, s.bounds());
    Image image{area.right - area.left, area.bottom - area.top, {}};
    image.pixels.reserve(std::size_t(image.width) * std::size_t(image.height));
    // Rows are stored from the top down without padding, so pixel (x, y) of the image is at y *
    // width + x.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            image.pixels.push_back(colour_from_pixel(s.format, s.at(x, y)));
    return image;
}

ColourImage colours(const Image& image) {
    return {image.width, image.height, image.pixels};
}

// A bitmap of the file's contents; else none, and `error` says why.
HBITMAP read_bitmap(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return HBITMAP();
    }
    std::vector<BYTE> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BmpFile bmp;
    // An empty text means success. Only then is the bitmap made, and bitmap_from_dib reports its
    // own failure in the same variable, so the message below serves both steps.
    DibError problem = read_bmp(data, bmp);
    if (problem.empty())
        if (HBITMAP bitmap = bitmap_from_dib(bmp.format, bmp.image, problem))
            return bitmap;
    error = file.filename().string() + ": " + problem;
    return HBITMAP();
}

bool write_bitmap(const BitmapObject& object, const std::filesystem::path& file) {
    std::vector<COLORREF> palette;
    // The depth follows the surface: 1 bit with black and white for mono, 4 bits with the 16 VGA
    // colours for vga16, and 24 bits with an empty palette for other formats.
    int depth = 24;
    if (object.surface.format == PixelFormat::mono) {
        palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
        depth = 1;
    } else if (object.surface.format == PixelFormat::vga16) {
        palette.assign(vga_palette(), vga_palette() + 16);
        depth = 4;
    }
    std::vector<BYTE> bytes = write_bmp(get_colours(object), depth, palette);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // False as well when the file could not be opened, because writing to a stream that failed to
    // open leaves it failed.
    return bool(out);
}

} // namespace

// Each call answers a failure to get memory as it answers any other failure: an empty image, false,
// none.

Image capture_screen() {
    return or_on_failure(
        [] {
            const Surface& screen = gdi().display->screen();
            return image_of(screen, screen.bounds());
        },
        Image{});
}

Image capture_rect(const RECT& screen_rect) {
    return or_on_failure([&] { return image_of(gdi().display->screen(), screen_rect); }, Image{});
}

Image capture_bitmap(HBITMAP bitmap) {
    return or_on_failure(
        [&] {
            // A handle that is not a bitmap gives the same empty image as a failure, so callers
            // cannot tell the two apart.
            auto* object = find_object_as<BitmapObject>(bitmap);
            return object ? image_of(object->surface, object->surface.bounds()) : Image{};
        },
        Image{});
}

bool write_png(const Image& image, const std::filesystem::path& file) {
    return or_on_failure([&] { return write_png_file(colours(image), file); }, false);
}
bool write_screen_png(const std::filesystem::path& file) {
    return write_png(capture_screen(), file);
}
bool write_rect_png(const RECT& screen_rect, const std::filesystem::path& file) {
    return write_png(capture_rect(screen_rect), file);
}
bool write_bitmap_png(HBITMAP bitmap, const std::filesystem::path& file) {
    Image image = capture_bitmap(bitmap);
    // A width of 0 means there was no bitmap or the capture failed; stopping here keeps write_png
    // from being called with an empty image.
    return image.width > 0 && write_png(image, file);
}

std::optional<Image> read_png(const std::filesystem::path& file) {
    return or_on_failure(
        [&]() -> std::optional<Image> {
            auto image = read_png_file(file);
            if (!image)
                return std::nullopt;
            return Image{image->width, image->height, std::move(image->pixels)};
        },
        std::nullopt);
}

HBITMAP read_bmp_file(const std::filesystem::path& file, std::string* error) {
    std::string problem;
    HBITMAP bitmap = or_on_failure([&] { return read_bitmap(file, problem); }, HBITMAP());
    // The reasons read_bitmap knows of are already in problem. A null bitmap with no reason means
    // that the call was cut short before it could give one.
    if (!bitmap && problem.empty())
        problem = "out of memory"; // short enough to need no memory
    // The caller's text is changed only on failure and keeps its old contents on success. The
    // pointer may be null if the reason is not wanted.
    if (!bitmap && error)
        *error = std::move(problem);
    return bitmap;
}

bool write_bmp_file(HBITMAP bitmap, const std::filesystem::path& file) {
    return or_on_failure(
        [&] {
            auto* object = find_object_as<BitmapObject>(bitmap);
            // The handle is checked before the file is opened, so a wrong handle returns false and
            // leaves an existing file as it was.
            return object && write_bitmap(*object, file);
        },
        false);
}

} // namespace kxhost
