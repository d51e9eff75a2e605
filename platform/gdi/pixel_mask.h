// A set of pixels inside a bounding rectangle: how filled shapes are worked out before they are
// painted, so that outline and interior of a shape never overlap.
#pragma once

#include "gdi/painter.h"

#include <span>
#include <vector>

namespace kx::platform {

class PixelMask {
public:
    explicit PixelMask(const RECT& box);

    const RECT& box() const { return box_; }
    bool at(int x, int y) const;
    void set(int x, int y, bool on);
    bool empty() const;

    // The pixels of the mask that are fewer than width 4-neighbour steps from its outside.
    PixelMask border(int width) const;
    PixelMask minus(const PixelMask& other) const;
    PixelMask intersected(const PixelMask& other) const;
    // Keeps the pixels whose centres satisfy a test.
    template <class Test> void keep(Test test) {
        for (int y = box_.top; y < box_.bottom; ++y)
            for (int x = box_.left; x < box_.right; ++x)
                if (at(x, y) && !test(x + 0.5, y + 0.5))
                    set(x, y, false);
    }

    void paint(Painter& painter, const Paint& paint, BYTE rop) const;

private:
    std::size_t index(int x, int y) const {
        return std::size_t(y - box_.top) * std::size_t(box_.right - box_.left) + std::size_t(x - box_.left);
    }

    RECT box_;
    std::vector<bool> bits_;
};

// The pixels of a rectangle [left, right) x [top, bottom) with corners rounded by quarter
// ellipses of the given width and height: a pixel belongs when its centre does. With corners as
// large as the box this is the ellipse that Ellipse draws. Only the pixels inside limit are
// worked out, so that a huge shape costs no more than the part of it that can be seen.
PixelMask rounded_box(const RECT& box, int corner_width, int corner_height, const RECT& limit);
// The pixels whose centres lie inside a polygon, by the even-odd or the winding rule; only
// those inside limit.
PixelMask polygon_mask(std::span<const POINT> points, bool winding, const RECT& limit);

} // namespace kx::platform
