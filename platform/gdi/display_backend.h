// The one seam between the GDI and whatever shows the screen. The headless back end keeps the
// screen in memory; an on-screen back end implements the same interface.
#pragma once

#include "gdi/surface.h"

#include <kxhost.h>

#include <memory>

namespace kx::platform {

struct ScreenDescription {
    int width;
    int height;
    kxhost::DisplayMode mode;
};

PixelFormat screen_pixel_format(kxhost::DisplayMode mode);

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const ScreenDescription& description() const = 0;
    // The screen's pixels, drawn into by the GDI.
    virtual Surface& screen() = 0;
    // Tells the back end that a rectangle of the screen has changed.
    virtual void present(const RECT& changed) = 0;
};

// The back end named by KX_DISPLAY_BACKEND ("headless", the default); an unknown name throws.
std::unique_ptr<DisplayBackend> make_display_backend(const ScreenDescription& screen);
std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen);

} // namespace kx::platform
