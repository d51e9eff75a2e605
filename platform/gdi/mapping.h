// The logical-to-device transform of a device context: mapping mode, window and viewport.
#pragma once

#include <win/gdi.h>

namespace kx::platform {

// a * b / c rounded to the nearest integer, halves away from zero, in 64-bit arithmetic.
int mul_div(int a, int b, int c);

// Physical description of a device that the metric mapping modes derive their scale from.
struct DeviceGeometry {
    int width_mm;
    int height_mm;
    int width_pixels;
    int height_pixels;
};

struct Mapping {
    int mode = MM_TEXT;
    POINT window_org{0, 0};
    SIZE window_ext{1, 1};
    POINT viewport_org{0, 0};
    SIZE viewport_ext{1, 1};

    // Sets the mode and, for every mode but MM_ANISOTROPIC, the extents that Windows gives it.
    void set_mode(int new_mode, const DeviceGeometry& device);
    // For MM_ISOTROPIC: shrinks the viewport extent so that both axes have the same scale.
    void adjust_isotropic();

    POINT to_device(POINT p) const;
    POINT to_logical(POINT p) const;
    int x_to_device(int x) const { return to_device({x, 0}).x; }
    int y_to_device(int y) const { return to_device({0, y}).y; }
    // Lengths: the magnitude of a logical distance in device units, and back.
    int width_to_device(int w) const;
    int height_to_device(int h) const;
    int width_to_logical(int w) const;
    int height_to_logical(int h) const;
};

} // namespace kx::platform
