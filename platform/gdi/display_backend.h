// The one seam between the GDI and whatever shows the screen. The headless back end keeps the
// screen in memory; an on-screen back end implements the same interface.
#pragma once

#include "gdi/surface.h"

#include <kxhost.h>

#include <memory>
#include <optional>
#include <vector>

namespace kx::platform {

struct ScreenDescription {
    int width;
    int height;
    kxhost::DisplayMode mode;
};

PixelFormat screen_pixel_format(kxhost::DisplayMode mode);

// The mouse cursor as the back end draws it over the screen: pixels where the AND mask is clear
// take the image's colour, others are inverted where the image is not black, else left alone.
struct CursorShape {
    int width = 0;
    int height = 0;
    POINT hot_spot{0, 0};
    std::vector<bool> and_mask;  // row by row
    std::vector<COLORREF> image; // row by row

    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const ScreenDescription& description() const = 0;
    // The screen's pixels, drawn into by the GDI.
    virtual Surface& screen() = 0;
    // Tells the back end that a rectangle of the screen has changed.
    virtual void present(const RECT& changed) = 0;
    // The cursor to draw with its hot spot at `position` (screen), or none.
    virtual void show_cursor(const std::optional<CursorShape>& shape, POINT position) = 0;
    // What the back end shows as the cursor now.
    virtual std::optional<CursorShape> shown_cursor(POINT& position) const = 0;
};

// The back end named by KX_DISPLAY_BACKEND ("headless", the default); an unknown name throws.
std::unique_ptr<DisplayBackend> make_display_backend(const ScreenDescription& screen);
std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen);

} // namespace kx::platform
