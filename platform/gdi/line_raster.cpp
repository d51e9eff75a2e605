#include "gdi/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    int at = int(dash_position_++ % period);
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
    // Stepping along the major axis, the minor coordinate at step i is i * minor / major rounded
    // to the nearest pixel (a half goes to the start's side when running right or down, to the end's
    // side when running left or up); the end point
    // itself is not drawn. Only the steps that can reach the clip are walked.
    int dx = std::abs(to.x - from.x);
    int dy = std::abs(to.y - from.y);
    bool x_major = dx >= dy;
    std::int64_t major = x_major ? dx : dy;
    std::int64_t minor = x_major ? dy : dx;
    if (major == 0)
        return;
    int major_step = (x_major ? to.x > from.x : to.y > from.y) ? 1 : -1;
    int minor_step = (x_major ? to.y > from.y : to.x > from.x) ? 1 : -1;
    std::int64_t tie = major_step > 0 ? 1 : 0;
    auto minor_at = [&](std::int64_t i) { return (2 * i * minor + major - tie) / (2 * major); };

    RECT b = painter_.bounds();
    int major_from = x_major ? from.x : from.y;
    int minor_from = x_major ? from.y : from.x;
    std::int64_t lo = x_major ? b.left : b.top, hi = x_major ? b.right : b.bottom;
    // Steps whose major coordinate lies inside the bounds.
    std::int64_t first = major_step > 0 ? lo - major_from : major_from - (hi - 1);
    std::int64_t last = major_step > 0 ? hi - major_from : major_from - lo + 1;
    first = std::clamp<std::int64_t>(first, 0, major);
    last = std::clamp<std::int64_t>(last, 0, major);
    if (minor > 0) {
        // ... and whose minor coordinate does, give or take a step.
        std::int64_t mlo = x_major ? b.top : b.left, mhi = x_major ? b.bottom : b.right;
        std::int64_t closest = minor_step > 0 ? mlo - minor_from : minor_from - (mhi - 1);
        std::int64_t farthest = minor_step > 0 ? mhi - minor_from : minor_from - mlo + 1;
        first = std::max(first, std::clamp<std::int64_t>((closest - 1) * major / minor, 0, major));
        last = std::min(last, std::clamp<std::int64_t>((farthest + 1) * major / minor + 1, 0, major));
    }
    dash_position_ += first;
    for (std::int64_t i = first; i < last; ++i) {
        int a = major_from + int(i) * major_step;
        int m = minor_from + int(minor_at(i)) * minor_step;
        if (x_major)
            plot(a, m);
        else
            plot(m, a);
    }
    dash_position_ += major - std::max(first, last);
}

void LineRaster::wide_segment(POINT from, POINT to) {
    // The pixels whose centres lie within half the width of the segment: a band with round ends.
    double r = style_.width / 2.0;
    double ax = from.x + 0.5, ay = from.y + 0.5, bx = to.x + 0.5, by = to.y + 0.5;
    double vx = bx - ax, vy = by - ay;
    double length2 = vx * vx + vy * vy;
    RECT visible = painter_.bounds();
    int top = std::max(int(visible.top), int(std::floor(std::min(ay, by) - r)));
    int bottom = std::min(int(visible.bottom), int(std::ceil(std::max(ay, by) + r)));
    int left = std::max(int(visible.left), int(std::floor(std::min(ax, bx) - r)));
    int right = std::min(int(visible.right), int(std::ceil(std::max(ax, bx) + r)));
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
