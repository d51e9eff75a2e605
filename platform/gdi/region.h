// A region: a set of pixels kept as disjoint rectangles in horizontal bands.
#pragma once

#include <win/gdi.h>

#include <vector>

namespace kx::platform {

bool rect_empty(const RECT& r);
RECT rect_intersection(const RECT& a, const RECT& b);
RECT rect_offset(const RECT& r, int dx, int dy);
RECT rect_normalised(const RECT& r);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY gives a.
    static Region combine(const Region& a, const Region& b, int mode);

    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    RECT box() const;
    int complexity() const; // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool contains(int x, int y) const;
    bool intersects(const RECT& rect) const;
    void offset(int dx, int dy);
    Region intersected(const RECT& rect) const { return combine(*this, Region(rect), RGN_AND); }

    friend bool operator==(const Region& a, const Region& b);

private:
    std::vector<RECT> rects_; // sorted by top, then left; rectangles of one band share top and bottom
};

} // namespace kx::platform
