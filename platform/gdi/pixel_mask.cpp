/*
 * Works out shapes as one bit per pixel and paints them as horizontal spans. rounded_box and
 * polygon_mask test pixel centres against the full geometry but visit only the part inside a
 * limit. The set operations build new masks and leave their operands alone, relying on reads
 * outside a box giving false and writes there being ignored. The paint step then turns each run of
 * set pixels in a row into one Painter span.
 */
#include "gdi/pixel_mask.h"

#include "gdi/region.h"

#include <algorithm>
#include <cmath>

namespace kx::platform {

// An empty or inverted box is replaced by a zero one before the bit count is computed, so negative
// extents never reach the multiplication. This needs box_ to be declared before bits_, since
// members are initialised in that order.
PixelMask::PixelMask(const RECT& box)
    : box_(rect_empty(box) ? RECT{0, 0, 0, 0} : box),
      bits_(std::size_t(box_.right - box_.left) * std::size_t(box_.bottom - box_.top), false) {}

bool PixelMask::at(int x, int y) const {
    return x >= box_.left && x < box_.right && y >= box_.top && y < box_.bottom && bits_[index(x, y)];
}

void PixelMask::set(int x, int y, bool on) {
    if (x >= box_.left && x < box_.right && y >= box_.top && y < box_.bottom)
        bits_[index(x, y)] = on;
}

bool PixelMask::empty() const {
    return std::find(bits_.begin(), bits_.end(), true) == bits_.end();
}

// Peels the shape width times and returns what was peeled off. A full 5 x 5 box with width 1 keeps
// a 3 x 3 core, giving a border of 16 pixels; with width 2 one pixel is left, giving 24. A width
// of zero or less gives an empty border.
PixelMask PixelMask::border(int width) const {
    PixelMask inner = *this;
    for (int step = 0; step < width; ++step) {
        // Each pass reads inner and writes next. Clearing pixels in inner itself would expose
        // their neighbours within the same pass and peel more than one layer.
        PixelMask next = inner;
        for (int y = box_.top; y < box_.bottom; ++y)
            for (int x = box_.left; x < box_.right; ++x)
                if (inner.at(x, y) &&
                    !(inner.at(x - 1, y) && inner.at(x + 1, y) && inner.at(x, y - 1) && inner.at(x, y + 1)))
                    next.set(x, y, false);
        inner = std::move(next);
    }
    return minus(inner);
}

PixelMask PixelMask::minus(const PixelMask& other) const {
    PixelMask out = *this;
    for (int y = box_.top; y < box_.bottom; ++y)
        for (int x = box_.left; x < box_.right; ++x)
            if (other.at(x, y))
                out.set(x, y, false);
    return out;
}

// Pixels outside the other mask's box read as unset there, so they are cleared here too; the
// result keeps this mask's box.
PixelMask PixelMask::intersected(const PixelMask& other) const {
    PixelMask out = *this;
    for (int y = box_.top; y < box_.bottom; ++y)
        for (int x = box_.left; x < box_.right; ++x)
            if (!other.at(x, y))
                out.set(x, y, false);
    return out;
}

void PixelMask::paint(Painter& painter, const Paint& paint, BYTE rop) const {
    for (int y = box_.top; y < box_.bottom; ++y) {
        int x = box_.left;
        while (x < box_.right) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            int start = x;
            // The run ends at the first unset pixel or at the right edge, so x is one past the
            // run, as the half-open span expects.
            while (x < box_.right && at(x, y))
                ++x;
            painter.span(y, start, x, paint, rop);
        }
    }
}

PixelMask rounded_box(const RECT& box, int corner_width, int corner_height, const RECT& limit) {
    // Only the mask's box is cut to the limit. The centre and radii below come from the uncut box,
    // so clipping does not alter the curve.
    PixelMask mask(rect_intersection(box, limit));
    const RECT& area = mask.box();
    double w = box.right - box.left;
    double h = box.bottom - box.top;
    // The corner size is a full ellipse width, hence the halving. A corner wider than the box is
    // held to it: 30 on a box 20 wide gives a radius of 10.
    double a = std::clamp(double(corner_width), 0.0, w) / 2;
    double b = std::clamp(double(corner_height), 0.0, h) / 2;
    double cx = box.left + w / 2;
    double cy = box.top + h / 2;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            bool inside = true;
            // A zero radius in either direction leaves square corners and also keeps the divisions
            // below from dividing by zero.
            if (a > 0 && b > 0) {
                // How far the centre lies into the corner zone, as a fraction of the radius; zero
                // along the straight part. For a box from 0 to 10 with corner width 4, a is 2:
                // pixel 0 gives (4.5 - 3) / 2 = 0.75, while pixel 3 gives 0.
                double qx = std::max(0.0, std::abs(x + 0.5 - cx) - (w / 2 - a)) / a;
                double qy = std::max(0.0, std::abs(y + 0.5 - cy) - (h / 2 - b)) / b;
                inside = qx * qx + qy * qy <= 1.0;
            }
            mask.set(x, y, inside);
        }
    return mask;
}

// Scans row by row, finds where the edges cross the row's centre line and fills between crossings.
// The span must hold at least one point, because the first one seeds the bounds.
PixelMask polygon_mask(std::span<const POINT> points, bool winding, const RECT& limit) {
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    PixelMask mask(rect_intersection(box, limit));
    box = mask.box();
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = box.top; y < box.bottom; ++y) {
        double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            POINT a = points[i];
            POINT b = points[(i + 1) % points.size()];
            // Horizontal edges never cross a centre line, and skipping them avoids a division by
            // zero below.
            if (a.y == b.y)
                continue;
            double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            // Vertices are whole numbers and yc ends in .5, so a scan line never passes exactly
            // through a vertex and no corner is counted twice.
            if (yc < lo || yc >= hi)
                continue;
            double x = a.x + (yc - a.y) * (b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        int count = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            // After crossing k, count describes the stretch up to crossing k + 1. Under the
            // winding rule downward edges add 1 and upward ones take 1 away; otherwise it is the
            // number of crossings passed, and odd means inside.
            count += winding ? crossings[k].direction : 1;
            bool inside = winding ? count != 0 : (count & 1) != 0;
            if (!inside)
                continue;
            // Pixels whose centres lie in [x_k, x_k+1).
            int from = std::max(box.left, int(std::ceil(crossings[k].x - 0.5)));
            // Rounding up x - 0.5 gives the first pixel whose centre is at or right of x: 2.5
            // gives 2 and 2.6 gives 3. Neighbouring stretches use the same formula, so they meet
            // without gap or overlap.
            int to = std::min(box.right, int(std::ceil(crossings[k + 1].x - 0.5)));
            for (int x = from; x < to; ++x)
                mask.set(x, y, true);
        }
    }
    return mask;
}

} // namespace kx::platform
