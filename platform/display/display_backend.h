// The one seam between the platform and whatever shows the screen, in both directions. Outbound:
// the screen's description, its pixels (drawn into by the GDI), and which rectangles changed.
// Inbound: the events of the screen's devices, handed in from any thread. Waiting: whether input
// can come from outside at all; the scheduler waits on the inbound queue when no task can run.
// The headless back end keeps the screen in memory; an on-screen back end implements the same
// interface, and nothing above the seam can tell them apart except by asking.
#pragma once

#include "display/inbound_queue.h"
#include "gdi/surface.h"

#include <kxhost.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::platform {

struct ScreenDescription {
    int width;
    int height;
    kxhost::DisplayMode mode;
    int scale = 1; // on-screen back ends: each pixel of the screen shown as scale x scale
};

PixelFormat screen_pixel_format(kxhost::DisplayMode mode);

// The mouse cursor as the back end draws it over the screen: pixels where the AND mask is clear
// take the image's colour, others are inverted where the image is not black, else left alone.
struct CursorLook {
    int width = 0;
    int height = 0;
    POINT hot_spot{0, 0};
    std::vector<bool> and_mask;  // row by row
    std::vector<COLORREF> image; // row by row

    friend bool operator==(const CursorLook& a, const CursorLook& b) {
        return a.width == b.width && a.height == b.height && a.hot_spot.x == b.hot_spot.x &&
               a.hot_spot.y == b.hot_spot.y && a.and_mask == b.and_mask && a.image == b.image;
    }
};

class DisplayBackend {
public:
    explicit DisplayBackend(const ScreenDescription& screen);
    virtual ~DisplayBackend() = default;
    DisplayBackend(const DisplayBackend&) = delete;
    DisplayBackend& operator=(const DisplayBackend&) = delete;

    // Outbound
    const ScreenDescription& description() const { return description_; }
    Surface& screen() { return screen_; }
    // A rectangle of the screen has changed. It is shown at the next turn of the scheduler.
    virtual void present(const RECT& changed) = 0;
    // At every turn of the scheduler, on the task that runs: shows what was presented since, at
    // most as often as the display takes it.
    virtual void show() {}
    // The window showing the screen was given another size: it gets the screen's size back.
    virtual void refuse_resize() {}
    // A round trip to the display: returns once it shows what was presented, and what its devices
    // did until now is in the inbound queue.
    virtual void round_trip() {}
    // The cursor to draw with its hot spot at `position` (screen), or none; what it draws now.
    void show_cursor(const std::optional<CursorLook>& shape, POINT position);
    const std::optional<CursorLook>& shown_cursor(POINT& position) const;

    // Inbound
    InboundQueue& inbound() { return inbound_; }

    // The desktop's clipboard, for text in code page 1252, when the session joins its own to it.
    // What the session's clipboard now holds goes to the desktop's; the desktop's text, when another
    // program there has put text on it that the session has not taken yet. Without a desktop, none.
    virtual void offer_text(const std::string& text) {}
    virtual std::optional<std::string> desktop_text() { return std::nullopt; }

    // Waiting: whether the devices can hand in anything at all.
    virtual bool takes_outside_input() const = 0;

protected:
    // The cursor's shape has changed: an on-screen back end shows the new one (the base keeps it).
    virtual void cursor_changed(const std::optional<CursorLook>& shape) {}

private:
    ScreenDescription description_;
    Surface screen_;
    InboundQueue inbound_;
    std::optional<CursorLook> cursor_;
    POINT cursor_position_{0, 0};
};

// The back end named `name` ("headless", "x11"); empty: the one KX_DISPLAY_BACKEND names, else
// headless. An unknown name, or a back end that cannot start (no display to connect to), throws
// std::runtime_error with a one-line reason.
std::unique_ptr<DisplayBackend> make_display_backend(std::string_view name, const ScreenDescription& screen);

// The factories, one file each.
std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen);
std::unique_ptr<DisplayBackend> make_x11_backend(const ScreenDescription& screen);

} // namespace kx::platform
