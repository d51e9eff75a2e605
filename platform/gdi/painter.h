// The raster core: spans and pixels on one surface through one clip, combined by a raster
// operation. Every shape, line, blit and glyph of the GDI ends in these few primitives.
#pragma once

#include "gdi/rop.h"
#include "gdi/surface.h"

#include <array>
#include <vector>

namespace kx::platform {

// A brush realised for one surface: an 8 x 8 tile of device pixels aligned to the brush origin,
// and which of its cells draw (hatch gaps in transparent mode do not).
struct Paint {
    static Paint solid(Pixel value);

    bool is_solid = true;
    bool all_drawn = true;
    std::array<Pixel, 64> cells{};
    std::array<bool, 64> drawn{};
    int origin_x = 0; // surface position of the tile's cell (0, 0)
    int origin_y = 0;

    int cell(int x, int y) const { return (((y - origin_y) & 7) << 3) | ((x - origin_x) & 7); }
};

class Painter {
public:
    Painter(Surface& surface, std::vector<RECT> clip);

    Surface& surface() { return surface_; }
    const std::vector<RECT>& clip() const { return clip_; }
    bool visible(int x, int y) const;
    // The bounds of the clip: no pixel outside them can change.
    RECT bounds() const;
    // Narrows the clip to a rectangle.
    void restrict(const RECT& r);

    // Pixels [x0, x1) of row y.
    void span(int y, int x0, int x1, const Paint& paint, BYTE rop);
    void rect(const RECT& r, const Paint& paint, BYTE rop);
    void pixel(int x, int y, Pixel pen, BYTE rop);
    // The pixels of a width x height box at (x, y) whose bits (one byte each, row by row) are set:
    // a glyph.
    void mask(int x, int y, int width, int height, const BYTE* bits, const Paint& paint, BYTE rop);
    // Pixels [x0, x1) of row y combined with a source row: source[i] pairs with x0 + i.
    void span_with_source(int y, int x0, int x1, const Pixel* source, const Paint& paint, BYTE rop);

    // The bounds of every pixel written so far.
    const RECT& changed() const { return changed_; }

private:
    void touch(int y, int x0, int x1);

    Surface& surface_;
    std::vector<RECT> clip_;
    Pixel mask_;
    RECT changed_{0, 0, 0, 0};
};

} // namespace kx::platform
