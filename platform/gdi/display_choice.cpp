// The one place where the display back end is chosen.
#include "gdi/display_backend.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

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
    // Reached only by a value outside the modes listed above.
    return PixelFormat::rgb;
}

std::unique_ptr<DisplayBackend> make_display_backend(const ScreenDescription& screen) {
    const char* chosen = std::getenv("KX_DISPLAY_BACKEND");
    // An unset variable and an empty one both mean the default. The pointer is tested first
    // because a std::string cannot be built from null. Names have to match exactly, including
    // case.
    std::string name = chosen && *chosen ? chosen : "headless";
    if (name == "headless")
        return make_headless_backend(screen);
    throw std::runtime_error("KX_DISPLAY_BACKEND: unknown display back end \"" + name +
                             "\" (known: headless)");
}

} // namespace kx::platform
