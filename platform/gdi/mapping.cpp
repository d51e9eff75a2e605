/*
 * Scales points and lengths between logical and device units by the ratio of the window extent to
 * the viewport extent. Setting a mode chooses the extents, from the device's physical size for the
 * metric modes, and the conversions then go through mul_div, which rounds. A point has one origin
 * subtracted before scaling and the other added after it; a length uses no origin and loses its
 * sign.
 */
#include "gdi/mapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kx::platform {

int mul_div(int a, int b, int c) {
    if (c == 0)
        return 0;
    std::int64_t product = std::int64_t(a) * b;
    std::int64_t half = std::abs(std::int64_t(c)) / 2;
    bool negative = (product < 0) != (c < 0);
    // Adding half the divisor to the magnitude rounds halves away from zero on both sides: -7 * 1
    // / 2 gives (7 + 1) / 2 = 4, then -4.
    std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t(c));
    return int(negative ? -magnitude : magnitude);
}

namespace {

// The extents of a metric mode: the device's size in logical units against its size in pixels,
// both halved until they fit 16 bits.
void set_metric_extents(Mapping& m, const DeviceGeometry& device, std::int64_t units_per_mm_num,
                        std::int64_t units_per_mm_den) {
    auto units = [&](int mm) {
        // Rounded division in integers: 100 mm at 1000 / 254 units per mm is 200254 / 508 = 394.
        return (std::int64_t(mm) * units_per_mm_num * 2 + units_per_mm_den) / (2 * units_per_mm_den);
    };
    std::int64_t wx = units(device.width_mm), wy = units(device.height_mm);
    std::int64_t vx = device.width_pixels, vy = device.height_pixels;
    // All four are halved together to keep the scale, and rounding up keeps a positive extent from
    // reaching 0, which would later be a divisor.
    while (std::max({wx, wy, vx, vy}) > 32767) {
        wx = (wx + 1) / 2, wy = (wy + 1) / 2, vx = (vx + 1) / 2, vy = (vy + 1) / 2;
    }
    m.window_ext = {int(wx), int(wy)};
    // The negative height makes logical y grow upwards in the metric modes.
    m.viewport_ext = {int(vx), -int(vy)};
}

} // namespace

void Mapping::set_mode(int new_mode, const DeviceGeometry& device) {
    mode = new_mode;
    switch (mode) {
    case MM_TEXT:
        window_ext = {1, 1};
        viewport_ext = {1, 1};
        break;
    case MM_LOMETRIC:
        set_metric_extents(*this, device, 10, 1);
        break;
    case MM_HIMETRIC:
        set_metric_extents(*this, device, 100, 1);
        break;
    case MM_LOENGLISH:
        set_metric_extents(*this, device, 1000, 254);
        break;
    case MM_HIENGLISH:
        set_metric_extents(*this, device, 10000, 254);
        break;
    case MM_TWIPS:
        set_metric_extents(*this, device, 14400, 254);
        break;
    case MM_ISOTROPIC:
        // Only a starting point: unlike the metric modes, this one lets the application change the
        // extents afterwards.
        set_metric_extents(*this, device, 10, 1);
        break;
    default:
        break; // MM_ANISOTROPIC keeps the extents it had
    }
}

void Mapping::adjust_isotropic() {
    if (mode != MM_ISOTROPIC || window_ext.cx == 0 || window_ext.cy == 0)
        return;
    // Compare |vx / wx| with |vy / wy| and bring the larger scale down to the smaller.
    std::int64_t sx = std::abs(std::int64_t(viewport_ext.cx) * window_ext.cy);
    std::int64_t sy = std::abs(std::int64_t(viewport_ext.cy) * window_ext.cx);
    if (sx > sy) {
        // The sign of the extent survives, so a flipped axis stays flipped. Window 100 x 100 with
        // viewport 200 x -100 compares 20000 with 10000, and the viewport becomes 100 x -100.
        int magnitude = std::abs(mul_div(window_ext.cx, viewport_ext.cy, window_ext.cy));
        viewport_ext.cx = viewport_ext.cx < 0 ? -magnitude : magnitude;
    } else if (sy > sx) {
        int magnitude = std::abs(mul_div(window_ext.cy, viewport_ext.cx, window_ext.cx));
        viewport_ext.cy = viewport_ext.cy < 0 ? -magnitude : magnitude;
    }
}

POINT Mapping::to_device(POINT p) const {
    if (mode == MM_TEXT)
        return {p.x - window_org.x + viewport_org.x, p.y - window_org.y + viewport_org.y};
    // The origin must come off before scaling, since window_org is in logical units and
    // viewport_org in device units.
    return {mul_div(p.x - window_org.x, viewport_ext.cx, window_ext.cx) + viewport_org.x,
            mul_div(p.y - window_org.y, viewport_ext.cy, window_ext.cy) + viewport_org.y};
}

POINT Mapping::to_logical(POINT p) const {
    if (mode == MM_TEXT)
        return {p.x - viewport_org.x + window_org.x, p.y - viewport_org.y + window_org.y};
    return {mul_div(p.x - viewport_org.x, window_ext.cx, viewport_ext.cx) + window_org.x,
            mul_div(p.y - viewport_org.y, window_ext.cy, viewport_ext.cy) + window_org.y};
}

int Mapping::width_to_device(int w) const {
    return mode == MM_TEXT ? std::abs(w) : std::abs(mul_div(w, viewport_ext.cx, window_ext.cx));
}
int Mapping::height_to_device(int h) const {
    return mode == MM_TEXT ? std::abs(h) : std::abs(mul_div(h, viewport_ext.cy, window_ext.cy));
}
int Mapping::width_to_logical(int w) const {
    return mode == MM_TEXT ? std::abs(w) : std::abs(mul_div(w, window_ext.cx, viewport_ext.cx));
}
int Mapping::height_to_logical(int h) const {
    return mode == MM_TEXT ? std::abs(h) : std::abs(mul_div(h, window_ext.cy, viewport_ext.cy));
}

} // namespace kx::platform
