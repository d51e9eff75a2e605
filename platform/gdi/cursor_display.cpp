/*
 * Builds the cursor shape that the display draws from a pair of bitmaps, and gives the shown
 * cursor back as images for a capture. Both directions keep pixels row by row from the top, so
 * pixel (x, y) is entry y * width + x in the mask and in the image.
 */
#include "gdi/cursor_display.h"

#include "gdi/gdi_state.h"

#include <kxhost_display.h>

namespace kx::platform {

std::optional<CursorLook> cursor_shape_of(const IconBitmaps& bitmaps) {
    const auto* image = find_object_as<BitmapObject>(bitmaps.image);
    const auto* mask = find_object_as<BitmapObject>(bitmaps.mask);
    // One loop reads both bitmaps at the same coordinates, so their sizes must match.
    if (!image || !mask || image->surface.width != mask->surface.width ||
        image->surface.height != mask->surface.height)
        return std::nullopt;
    CursorLook shape;
    shape.width = image->surface.width;
    shape.height = image->surface.height;
    shape.hot_spot = bitmaps.hot_spot;
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            // Any mask colour other than black counts as transparent, and a capture later returns
            // it as pure white.
            shape.and_mask.push_back(colour_from_pixel(mask->surface.format, mask->surface.at(x, y)) != 0);
            shape.image.push_back(colour_from_pixel(image->surface.format, image->surface.at(x, y)));
        }
    }
    return shape;
}

void show_cursor_on_display(const std::optional<CursorLook>& shape, POINT position) {
    gdi().display->show_cursor(shape, position);
}

} // namespace kx::platform

namespace kxhost {

CursorImage capture_cursor() {
    CursorImage result;
    const auto& shape = kx::platform::gdi().display->shown_cursor(result.position);
    if (!shape)
        return result;
    result.shown = true;
    result.hot_spot = shape->hot_spot;
    result.mask = Image{shape->width, shape->height, {}};
    for (bool transparent : shape->and_mask)
        result.mask.pixels.push_back(transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
    result.image = Image{shape->width, shape->height, shape->image};
    return result;
}

} // namespace kxhost
