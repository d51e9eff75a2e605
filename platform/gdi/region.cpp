/*
 * Keeps a pixel set as rectangles in horizontal bands and does set algebra on it. Region::combine
 * cuts both operands at their tops and bottoms, reduces each band to intervals, combines those
 * along x and merges bands that continue one another. The merging gives equal pixel sets equal
 * rectangle lists, which comparison and complexity rely on. Rectangles are half-open: left and top
 * belong to them, right and bottom do not.
 */
#include "gdi/region.h"

#include <algorithm>

namespace kx::platform {

// Inverted rectangles count as empty too, not just those of zero size.
bool rect_empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Disjoint or merely touching rectangles give the zero rectangle rather than an inverted one: [0,
// 10) and [10, 20) meet at left 10, right 10, which is empty.
RECT rect_intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return rect_empty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT rect_offset(const RECT& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT rect_normalised(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

namespace {

struct Interval {
    int left;
    int right;
    friend bool operator==(const Interval&, const Interval&) = default;
};

// The band must lie between neighbouring cuts, so that a rectangle either spans it completely or
// misses it. One that covered only part of the band would be left out.
std::vector<Interval> band_intervals(const std::vector<RECT>& rects, int top, int bottom) {
    std::vector<Interval> out;
    for (const RECT& r : rects)
        if (r.top <= top && r.bottom >= bottom)
            out.push_back({r.left, r.right});
    std::sort(out.begin(), out.end(), [](const Interval& a, const Interval& b) { return a.left < b.left; });
    return out;
}

bool inside(const std::vector<Interval>& intervals, int x) {
    for (const Interval& i : intervals)
        if (x >= i.left && x < i.right)
            return true;
    return false;
}

// The set operation for a single point, given its membership in each operand. An unknown mode
// keeps the first operand.
bool apply(int mode, bool a, bool b) {
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    case RGN_DIFF:
        return a && !b;
    default:
        return a;
    }
}

// Membership can change only at an interval's edge, so testing the left end of each piece settles
// the whole piece. For [0, 10) and [5, 15) the cuts are 0, 5, 10 and 15: XOR gives [0, 5) and [10,
// 15), and OR gives [0, 15).
std::vector<Interval> combine_intervals(const std::vector<Interval>& a, const std::vector<Interval>& b,
                                        int mode) {
    std::vector<int> xs;
    for (const Interval& i : a)
        xs.insert(xs.end(), {i.left, i.right});
    for (const Interval& i : b)
        xs.insert(xs.end(), {i.left, i.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Interval> out;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        if (!apply(mode, inside(a, xs[k]), inside(b, xs[k])))
            continue;
        // Pieces that touch are joined, so a cut that makes no difference leaves no trace in the
        // result.
        if (!out.empty() && out.back().right == xs[k])
            out.back().right = xs[k + 1];
        else
            out.push_back({xs[k], xs[k + 1]});
    }
    return out;
}

} // namespace

Region::Region(const RECT& rect) {
    if (!rect_empty(rect))
        rects_.push_back(rect);
}

// The result is built apart from both operands, so a caller may assign it over either of them.
Region Region::combine(const Region& a, const Region& b, int mode) {
    if (mode == RGN_COPY)
        return a;
    std::vector<int> ys;
    for (const RECT& r : a.rects_)
        ys.insert(ys.end(), {r.top, r.bottom});
    for (const RECT& r : b.rects_)
        ys.insert(ys.end(), {r.top, r.bottom});
    std::sort(ys.begin(), ys.end());
    // Without removing duplicates, a shared edge would produce bands of zero height.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    std::vector<Interval> previous;
    std::size_t previous_start = 0;
    int previous_bottom = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        int top = ys[k];
        int bottom = ys[k + 1];
        auto intervals = combine_intervals(band_intervals(a.rects_, top, bottom),
                                           band_intervals(b.rects_, top, bottom), mode);
        // previous_bottom is left alone here, so equal bands on either side of a gap are not
        // merged: bands 0-5 and 8-12 stay separate because 5 is not 8.
        if (intervals.empty())
            continue;
        if (intervals == previous && previous_bottom == top) {
            // The band continues the one above: grow that one.
            for (std::size_t i = previous_start; i < out.rects_.size(); ++i)
                out.rects_[i].bottom = bottom;
        } else {
            // Marks where this band's rectangles begin, so that a later band with the same
            // intervals can extend just these.
            previous_start = out.rects_.size();
            for (const Interval& i : intervals)
                out.rects_.push_back({i.left, top, i.right, bottom});
            previous = std::move(intervals);
        }
        previous_bottom = bottom;
    }
    return out;
}

RECT Region::box() const {
    if (rects_.empty())
        return {0, 0, 0, 0};
    RECT box = rects_.front();
    for (const RECT& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

// Counting rectangles is enough because combine leaves a plain rectangle as a single entry.
int Region::complexity() const {
    return rects_.empty() ? NULLREGION : rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

// An empty rectangle intersects nothing, even when it lies inside the region.
bool Region::intersects(const RECT& rect) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const RECT& r) { return !rect_empty(rect_intersection(r, rect)); });
}

// Moving every rectangle by the same amount keeps their order and bands, so no rebuilding is
// needed.
void Region::offset(int dx, int dy) {
    for (RECT& r : rects_)
        r = rect_offset(r, dx, dy);
}

// Comparing the lists in order compares the pixel sets, since a region made from a rectangle or by
// combine has one form for a given set.
bool operator==(const Region& a, const Region& b) {
    return std::equal(
        a.rects_.begin(), a.rects_.end(), b.rects_.begin(), b.rects_.end(), [](const RECT& x, const RECT& y) {
            return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
        });
}

} // namespace kx::platform
