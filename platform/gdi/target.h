// What one drawing call draws on: a DC's surface through its clip, with its transform, pen and
// brush realised for the surface's pixel format.
#pragma once

#include "gdi/device_context.h"
#include "gdi/line_raster.h"
#include "gdi/objects.h"
#include "gdi/painter.h"

#include <optional>

namespace kx::platform {

class Target {
public:
    // None for a missing DC, an information context, or a memory DC without pixels.
    static std::optional<Target> of(HDC hdc);
    Target(Target&& other) noexcept;
    Target& operator=(Target&&) = delete;
    ~Target(); // tells the display what changed on the screen

    DeviceContext& dc() { return *dc_; }
    const DcState& state() const { return dc_->state; }
    Painter& painter() { return painter_; }
    PixelFormat format() const { return format_; }

    // Logical coordinates to surface pixels, and lengths to device pixels.
    POINT to_surface(POINT logical) const;
    POINT to_surface(int x, int y) const { return to_surface(POINT{x, y}); }
    POINT to_logical(POINT surface) const;
    // A logical rectangle as surface pixels, normalised.
    RECT to_surface(const RECT& logical) const;

    Pixel pixel(COLORREF colour) const { return pixel_from_colour(format_, colour); }
    // The DC's brush (or another) realised for this surface; none for a null brush.
    std::optional<Paint> paint(HBRUSH brush) const;
    std::optional<Paint> brush_paint() const { return paint(dc_->state.brush); }
    const PenObject& pen() const;
    BYTE pen_rop() const; // the DC's R2_ mode as a ternary operation
    // How the DC's pen draws lines; none for a null pen.
    std::optional<LineStyle> line_style() const;

private:
    Target(DeviceContext* dc, Surface* surface, std::vector<RECT> clip);

    DeviceContext* dc_;
    bool on_screen_;
    Painter painter_;
    PixelFormat format_;
};

} // namespace kx::platform
