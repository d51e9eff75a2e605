#include "gdi/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace kx::platform {

namespace {

// On and off lengths of the dash styles of the display drivers, in pixels.
constexpr int dash[] = {18, 6};
constexpr int dot[] = {3, 3};
constexpr int dash_dot[] = {9, 6, 3, 6};
constexpr int dash_dot_dot[] = {9, 3, 3, 3, 3, 3};

std::span<const int> pattern_of(int style) {
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dash_dot;
    case PS_DASHDOTDOT:
        return dash_dot_dot;
    default:
        return {};
    }
}

} // namespace

void LineRaster::plot(int x, int y) {
    std::span<const int> pattern = pattern_of(style_.pen_style);
    if (pattern.empty()) {
        painter_.pixel(x, y, style_.ink, style_.rop);
        return;
    }
    int period = 0;
    for (int length : pattern)
        period += length;
    int at = dash_position_++ % period;
    bool on = true;
    for (int length : pattern) {
        if (at < length)
            break;
        at -= length;
        on = !on;
    }
    if (on)
        painter_.pixel(x, y, style_.ink, style_.rop);
    else if (style_.opaque_gaps)
        painter_.pixel(x, y, style_.gap, style_.rop);
}

void LineRaster::segment(POINT from, POINT to) {
    if (style_.width > 1) {
        wide_segment(from, to);
        return;
    }
    // Bresenham, stepping along the major axis; the end point itself is not drawn.
    int dx = std::abs(to.x - from.x);
    int dy = std::abs(to.y - from.y);
    int sx = to.x > from.x ? 1 : -1;
    int sy = to.y > from.y ? 1 : -1;
    int x = from.x;
    int y = from.y;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            plot(x, y);
            if (error > 0 || (error == 0 && sx < 0)) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            plot(x, y);
            if (error > 0 || (error == 0 && sy < 0)) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
}

void LineRaster::wide_segment(POINT from, POINT to) {
    // The pixels whose centres lie within half the width of the segment: a band with round ends.
    double r = style_.width / 2.0;
    double ax = from.x + 0.5, ay = from.y + 0.5, bx = to.x + 0.5, by = to.y + 0.5;
    double vx = bx - ax, vy = by - ay;
    double length2 = vx * vx + vy * vy;
    int top = int(std::floor(std::min(ay, by) - r));
    int bottom = int(std::ceil(std::max(ay, by) + r));
    int left = int(std::floor(std::min(ax, bx) - r));
    int right = int(std::ceil(std::max(ax, bx) + r));
    Paint ink = Paint::solid(style_.ink);
    for (int y = top; y <= bottom; ++y) {
        int run_start = 0;
        bool in_run = false;
        for (int x = left; x <= right + 1; ++x) {
            bool inside = false;
            if (x <= right) {
                double px = x + 0.5 - ax, py = y + 0.5 - ay;
                double t = length2 > 0 ? std::clamp((px * vx + py * vy) / length2, 0.0, 1.0) : 0.0;
                double ex = px - t * vx, ey = py - t * vy;
                inside = ex * ex + ey * ey <= r * r;
            }
            if (inside && !in_run) {
                run_start = x;
                in_run = true;
            } else if (!inside && in_run) {
                painter_.span(y, run_start, x, ink, style_.rop);
                in_run = false;
            }
        }
    }
}

} // namespace kx::platform
