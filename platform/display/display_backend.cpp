/*
 * Holds what the back ends share: a screen surface in the pixel format that the display mode calls
 * for, and the cursor last asked for. show_cursor records it and passes only a change of shape to
 * cursor_changed. shown_cursor reads shape and position back.
 */
#include "display/display_backend.h"

namespace kx::platform {

PixelFormat screen_pixel_format(kxhost::DisplayMode mode) {
    switch (mode) {
    case kxhost::DisplayMode::true_colour:
        return PixelFormat::rgb;
    case kxhost::DisplayMode::vga:
    case kxhost::DisplayMode::ega:
        return PixelFormat::vga16;
    case kxhost::DisplayMode::monochrome:
        return PixelFormat::mono;
    }
    return PixelFormat::rgb;
}

DisplayBackend::DisplayBackend(const ScreenDescription& screen)
    : description_(screen), screen_(screen.width, screen.height, screen_pixel_format(screen.mode),
                                    pixel_from_colour(screen_pixel_format(screen.mode), RGB(255, 255, 255))) {
}

void DisplayBackend::show_cursor(const std::optional<CursorLook>& shape, POINT position) {
    // Stored before the comparison, so a move with an unchanged shape is still recorded.
    cursor_position_ = position;
    if (shape == cursor_)
        return;
    cursor_ = shape;
    cursor_changed(cursor_);
}

const std::optional<CursorLook>& DisplayBackend::shown_cursor(POINT& position) const {
    position = cursor_position_;
    return cursor_;
}

} // namespace kx::platform
