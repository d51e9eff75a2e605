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

namespace kx::platform {

struct ScreenDescription {
    int width;
    int height;
    kxhost::DisplayMode mode;
    int scale = 1; // on-screen back ends: each pixel of the screen shown as scale x scale
};

PixelFormat screen_pixel_format(kxhost::DisplayMode mode);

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

    // Inbound
    InboundQueue& inbound() { return inbound_; }

    // The desktop's clipboard, for text in code page 1252, when the session joins its own to it.
    // What the session's clipboard now holds goes to the desktop's; the desktop's text, when another
    // program there has put text on it that the session has not taken yet. Without a desktop, none.
    virtual void offer_text(const std::string& text) {}
    virtual std::optional<std::string> desktop_text() { return std::nullopt; }

    // Waiting: whether the devices can hand in anything at all.
    virtual bool takes_outside_input() const = 0;

private:
    ScreenDescription description_;
    Surface screen_;
    InboundQueue inbound_;
};

// The back end named `name` ("headless", "x11"); empty: the one KX_DISPLAY_BACKEND names, else
// headless. An unknown name, or a back end that cannot start (no display to connect to), throws
// std::runtime_error with a one-line reason.
std::unique_ptr<DisplayBackend> make_display_backend(std::string_view name, const ScreenDescription& screen);

// The factories, one file each.
std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen);
std::unique_ptr<DisplayBackend> make_x11_backend(const ScreenDescription& screen);

} // namespace kx::platform
