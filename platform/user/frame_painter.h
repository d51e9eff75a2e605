// Drawing in the Windows 3.1 style with the system colours: faces, outlines, arrows.
#pragma once

#include "user/system_colours.h"

namespace kx::platform {

class FramePainter {
public:
    explicit FramePainter(HDC hdc) : hdc_(hdc) {}

    void fill(const RECT& r, int colour) const { FillRect(hdc_, &r, system_brush(colour)); }
    void outline(const RECT& r, int colour) const { FrameRect(hdc_, &r, system_brush(colour)); }
    void horizontal(int x0, int x1, int y, int colour) const { fill(RECT{x0, y, x1, y + 1}, colour); }
    void vertical(int x, int y0, int y1, int colour) const { fill(RECT{x, y0, x + 1, y1}, colour); }

    // A raised grey button face: white light from the top left, a two-pixel shadow at the
    // bottom right.
    void raised(const RECT& r) const {
        fill(r, COLOR_BTNFACE);
        horizontal(r.left, r.right - 1, r.top, COLOR_BTNHIGHLIGHT);
        vertical(r.left, r.top, r.bottom - 1, COLOR_BTNHIGHLIGHT);
        for (int i = 1; i <= 2; ++i) {
            horizontal(r.left + i - 1, r.right, r.bottom - i, COLOR_BTNSHADOW);
            vertical(r.right - i, r.top + i - 1, r.bottom, COLOR_BTNSHADOW);
        }
    }

    // A solid triangle of `rows` lines centred on x, pointing up or down.
    void triangle(int centre_x, int top, int rows, bool pointing_down, int colour = COLOR_BTNTEXT) const {
        for (int i = 0; i < rows; ++i) {
            int half = pointing_down ? rows - 1 - i : i;
            horizontal(centre_x - half, centre_x + half + 1, top + i, colour);
        }
    }
    // The same turned sideways.
    void side_triangle(int centre_y, int left, int columns, bool pointing_right,
                       int colour = COLOR_BTNTEXT) const {
        for (int i = 0; i < columns; ++i) {
            int half = pointing_right ? columns - 1 - i : i;
            vertical(left + i, centre_y - half, centre_y + half + 1, colour);
        }
    }

    HDC hdc() const { return hdc_; }

private:
    HDC hdc_;
};

inline int centre(int a, int b) {
    return (a + b) / 2;
}

} // namespace kx::platform
