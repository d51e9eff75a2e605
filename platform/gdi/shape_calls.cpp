// Filled shapes: the interior in the brush, the outline in the pen, both through the DC's
// binary raster operation. With a null pen a shape covers one pixel less to the right and below.
#include "entry_points.h"
#include "gdi/pixel_mask.h"
#include "gdi/target.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace kx::platform;

namespace {

// Makes a shape's mask for a box, worked out only inside a limit.
using MakeMask = std::function<PixelMask(const RECT& box, const RECT& limit)>;

// Drops the last column and row for shapes drawn without an outline: a 10 x 10 box becomes 9 x 9.
RECT shrunk(RECT box) {
    return {box.left, box.top, box.right - 1, box.bottom - 1};
}

// The part of a shape worth working out: what the clip shows, and a margin in which the outline
// of the clipped-off part is found (and thrown away).
RECT reach(Target& t, int pen_width) {
    RECT b = t.painter().bounds();
    // PixelMask::border takes the edge of a cut-off mask for the edge of the shape and marks a
    // false outline up to pen_width pixels deep there. A margin one pixel wider keeps that outside
    // the clip: width 3 gives 4.
    int margin = pen_width + 1;
    return {b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
}

// Without brush paint the interior is left untouched.
void fill_mask(Target& t, const PixelMask& mask) {
    if (auto paint = t.brush_paint())
        mask.paint(t.painter(), *paint, t.pen_rop());
}

// Common path of the box-shaped figures. The make callback is given surface coordinates, either
// the full box or the shrunk one, so it must derive its geometry from the box it receives and not
// from the logical rectangle.
BOOL draw_closed(HDC hdc, const RECT& logical, const MakeMask& make) {
    auto t = Target::of(hdc);
    if (!t)
        return FALSE;
    RECT box = t->to_surface(logical);
    auto style = t->line_style();
    if (!style) {
        fill_mask(*t, make(shrunk(box), reach(*t, 0)));
        return TRUE;
    }
    PixelMask shape = make(box, reach(*t, style->width));
    // The outline is peeled from the inside of the shape, so a wide pen stays within the box
    // instead of straddling its edge.
    PixelMask outline = shape.border(style->width);
    // Interior and outline share no pixel, so each is combined with the surface once. With an XOR
    // operation an overlap would be drawn twice and show wrong colours.
    fill_mask(*t, shape.minus(outline));
    outline.paint(t->painter(), Paint::solid(style->ink), style->rop);
    return TRUE;
}

// The sweep of Arc, Chord and Pie: counterclockwise on the screen from the radial through the
// start point to the radial through the end point; the same two radials give the whole ellipse.
struct Sweep {
    // Centre and half axes of the ellipse in surface coordinates. Both must stay declared before
    // start, whose initialiser calls angle and reads the centre.
    double cx;
    double cy;
    double a;
    double b;
    // Angles are in radians. The extent runs counterclockwise from start and lies in [0, 2 pi);
    // zero is taken as the full turn.
    double start;
    double extent;
    bool full;

    Sweep(const RECT& box, POINT s, POINT e)
        : cx((box.left + box.right) / 2.0), cy((box.top + box.bottom) / 2.0), a((box.right - box.left) / 2.0),
          b((box.bottom - box.top) / 2.0), start(angle(s.x, s.y)) {
        // The difference of two atan2 results lies between -2 pi and 2 pi, so adding 4 pi keeps
        // the fmod argument positive. From 170 to -170 degrees: -340 + 720 = 380, which leaves 20.
        extent = std::fmod(angle(e.x, e.y) - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
        full = extent == 0;
    }
    // Surface y grows downwards, so it is negated to make angles grow counterclockwise as seen on
    // the screen.
    double angle(double x, double y) const { return std::atan2(-(y - cy), x - cx); }
    bool contains(double x, double y) const {
        return full || std::fmod(angle(x, y) - start + 4 * std::numbers::pi, 2 * std::numbers::pi) <= extent;
    }
    // Where the radial at an angle meets the ellipse.
    std::pair<double, double> on_ellipse(double theta) const {
        double c = std::cos(theta), s = std::sin(theta);
        // Distance from the centre to the ellipse along a true angle, not the ellipse's parameter.
        // With a = 10 and b = 5 it is 50 / 5 = 10 at 0 degrees and 50 / 10 = 5 at 90 degrees.
        double r = a * b / std::sqrt(b * b * c * c + a * a * s * s);
        return {cx + r * c, cy - r * s};
    }
};

MakeMask ellipse() {
    return [](const RECT& box, const RECT& limit) {
        return rounded_box(box, box.right - box.left, box.bottom - box.top, limit);
    };
}

// Makes the full ellipse and then drops the centres outside the pie or chord. The outline is taken
// from what remains, so it follows the straight edges as well as the arc.
BOOL draw_sweep(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, bool pie) {
    auto target = Target::of(hdc);
    if (!target)
        return FALSE;
    // The radial points are mapped here because the box that reaches the callback is already in
    // surface coordinates.
    POINT s = target->to_surface(xs, ys);
    POINT e = target->to_surface(xe, ye);
    return draw_closed(hdc, {l, t, r, b}, [&](const RECT& box, const RECT& limit) {
        PixelMask mask = ellipse()(box, limit);
        Sweep sweep(box, s, e);
        // Returning early also spares the chord a line whose two ends are the same point, which
        // would have no sides to tell apart.
        if (sweep.full)
            return mask;
        if (pie) {
            mask.keep([&](double x, double y) { return sweep.contains(x, y); });
            return mask;
        }
        auto [sx, sy] = sweep.on_ellipse(sweep.start);
        auto [ex, ey] = sweep.on_ellipse(sweep.start + sweep.extent);
        auto [mx, my] = sweep.on_ellipse(sweep.start + sweep.extent / 2);
        // A cross product whose sign tells on which side of the line from start to end a point
        // lies; it is zero on the line itself.
        auto side = [sx = sx, sy = sy, ex = ex, ey = ey](double x, double y) {
            return (ex - sx) * (y - sy) - (ey - sy) * (x - sx);
        };
        // The middle of the arc is certain to be on the wanted side, so its sign picks the half to
        // keep. This works for arcs both shorter and longer than half a turn.
        double arc_side = side(mx, my);
        mask.keep([&](double x, double y) { return side(x, y) * arc_side >= 0; });
        return mask;
    });
}

} // namespace

BOOL kx::api::Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto t = Target::of(hdc);
    if (!t)
        return FALSE;
    auto style = t->line_style();
    // Only pens with a style other than PS_SOLID come this way; solid and missing pens take the
    // mask path of draw_closed.
    if (style && style->pen_style != PS_SOLID) {
        // A styled frame: the pen's dashes run round the rectangle.
        RECT box = t->to_surface(RECT{left, top, right, bottom});
        // The interior is inset by one pixel on each side to leave out the ring that the four
        // segments run along.
        fill_mask(
            *t, rounded_box({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 0, 0, reach(*t, 0)));
        LineRaster line(t->painter(), *style);
        // Right and bottom are exclusive, so the last column and row of the box are one less. A
        // box from 0 to 10 has its corners at 0 and 9.
        POINT corners[4] = {{box.left, box.top},
                            {box.right - 1, box.top},
                            {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1}};
        for (int i = 0; i < 4; ++i)
            line.segment(corners[i], corners[(i + 1) % 4]);
        return TRUE;
    }
    return draw_closed(hdc, {left, top, right, bottom},
                       [](const RECT& box, const RECT& limit) { return rounded_box(box, 0, 0, limit); });
}

BOOL kx::api::RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_width,
                        int ellipse_height) {
    auto t = Target::of(hdc);
    if (!t)
        return FALSE;
    // The corner sizes are lengths, not positions, so they go through the mapping's width and
    // height conversion rather than to_surface.
    int w = t->state().mapping.width_to_device(ellipse_width);
    int h = t->state().mapping.height_to_device(ellipse_height);
    return draw_closed(hdc, {left, top, right, bottom},
                       [=](const RECT& box, const RECT& limit) { return rounded_box(box, w, h, limit); });
}

BOOL kx::api::Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return draw_closed(hdc, {left, top, right, bottom}, ellipse());
}

BOOL kx::api::Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return draw_sweep(hdc, l, t, r, b, xs, ys, xe, ye, false);
}

BOOL kx::api::Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return draw_sweep(hdc, l, t, r, b, xs, ys, xe, ye, true);
}

// Draws only the pen's line and never touches the interior. Without a line style there is nothing
// to draw, which counts as success.
BOOL kx::api::Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    auto target = Target::of(hdc);
    if (!target)
        return FALSE;
    auto style = target->line_style();
    if (!style)
        return TRUE;
    RECT box = target->to_surface(RECT{l, t, r, b});
    Sweep sweep(box, target->to_surface(xs, ys), target->to_surface(xe, ye));
    // The border is taken from the whole ellipse before the sweep cuts it. Cutting first would
    // make the two radials part of the outline, as they are in a pie.
    PixelMask outline = ellipse()(box, reach(*target, style->width)).border(style->width);
    outline.keep([&](double x, double y) { return sweep.contains(x, y); });
    outline.paint(target->painter(), Paint::solid(style->ink), style->rop);
    return TRUE;
}

BOOL kx::api::Polygon(HDC hdc, const POINT* points, int count) {
    auto t = Target::of(hdc);
    // Rejecting small counts also guarantees polygon_mask the first point that it reads without
    // checking.
    if (!t || !points || count < 2)
        return FALSE;
    std::vector<POINT> device(std::size_t(count), POINT{});
    for (int i = 0; i < count; ++i)
        device[std::size_t(i)] = t->to_surface(points[i]);
    // The fill goes first so that the outline lands on top of it. No border is peeled from this
    // mask, so reach needs no allowance for the pen.
    fill_mask(*t, polygon_mask(device, t->state().poly_fill_mode == WINDING, reach(*t, 0)));
    if (auto style = t->line_style()) {
        LineRaster line(t->painter(), *style);
        // The index wraps round, so the last point is joined to the first: three points give the
        // segments 0-1, 1-2 and 2-0.
        for (std::size_t i = 0; i < device.size(); ++i)
            line.segment(device[i], device[(i + 1) % device.size()]);
    }
    return TRUE;
}
