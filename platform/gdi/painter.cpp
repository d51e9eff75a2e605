/*
 * Writes pixels into a surface through a list of clip rectangles, combining pattern, source and
 * destination by a ternary raster operation code. The constructor cuts the clip to the surface,
 * and the drawing methods rely on that when they index rows directly. Spans are the central path:
 * rectangles and most masks are broken into them, and each is cut against one clip rectangle after
 * another. Common operations run over whole vectors, and the rest fall back to rop3_apply for each
 * pixel. Drawing also widens one shared box of changed pixels.
 */
#include "gdi/painter.h"

#include "gdi/region.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace kx::platform {

namespace {

// Stores one value into n pixels at the speed of memset.
void fill_pixels(Pixel* pixels, std::size_t n, Pixel value) {
    // wmemset writes units of wchar_t, so the build must stop on a platform where that is not the
    // size of a pixel.
    static_assert(sizeof(wchar_t) == sizeof(Pixel));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), wchar_t(value), n);
}

// Four pixels at a time, as the machine's vector unit takes them.
using Lanes = Pixel __attribute__((vector_size(16)));
constexpr int lane_count = sizeof(Lanes) / sizeof(Pixel);

Lanes load(const Pixel* p) {
    Lanes v;
    // A run can start at any pixel, so its address need not be a multiple of 16; memcpy makes no
    // demand on alignment, where dereferencing a Lanes pointer would.
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(Pixel* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

// Combines a source run into a destination run, with the operation chosen once per run and applied
// to whole vectors of pixels; `op(source, destination)` takes pixels or vectors of them alike.
template <class Op> void combine_run(Pixel* d, const Pixel* s, int n, Pixel mask, Op op) {
    // Adding the scalar to a zero vector copies the mask into each lane. The mask is needed
    // because operations with ~ set bits outside the pixel format: under a mask of 0xFF, ~0x0F is
    // cut to 0xF0.
    const Lanes masks = Lanes{} + mask;
    int i = 0;
    // A run of 10 pixels takes two vectors for 0 to 7, and the loop after this one finishes 8 and
    // 9.
    for (; i + lane_count <= n; i += lane_count)
        store(d + i, op(load(s + i), load(d + i)) & masks);
    for (; i < n; ++i)
        d[i] = op(s[i], d[i]) & mask;
}

// The same for operations on the destination alone.
template <class Op> void transform_run(Pixel* d, int n, Pixel mask, Op op) {
    const Lanes masks = Lanes{} + mask;
    int i = 0;
    for (; i + lane_count <= n; i += lane_count)
        store(d + i, op(load(d + i)) & masks);
    for (; i < n; ++i)
        d[i] = op(d[i]) & mask;
}

// The operations of a source with the destination that have a run of their own; false for the others.
bool combine_source(BYTE rop, Pixel* d, const Pixel* s, int n, Pixel mask) {
    switch (rop) {
    case 0x66: // SRCINVERT
        combine_run(d, s, n, mask, [](auto a, auto b) { return a ^ b; });
        return true;
    case 0x88: // SRCAND
        combine_run(d, s, n, mask, [](auto a, auto b) { return a & b; });
        return true;
    case 0xEE: // SRCPAINT
        combine_run(d, s, n, mask, [](auto a, auto b) { return a | b; });
        return true;
    case 0x44: // SRCERASE
        combine_run(d, s, n, mask, [](auto a, auto b) { return a & ~b; });
        return true;
    case 0x33: // NOTSRCCOPY
        combine_run(d, s, n, mask, [](auto a, auto) { return ~a; });
        return true;
    case 0x11: // NOTSRCERASE
        combine_run(d, s, n, mask, [](auto a, auto b) { return ~(a | b); });
        return true;
    case 0xBB: // MERGEPAINT
        combine_run(d, s, n, mask, [](auto a, auto b) { return ~a | b; });
        return true;
    case 0x99:
        combine_run(d, s, n, mask, [](auto a, auto b) { return ~(a ^ b); });
        return true;
    }
    // The destination is still untouched here, so the caller can apply the operation pixel by
    // pixel instead.
    return false;
}

// The same with a solid pattern, whose value is `p`.
bool combine_source_and_pattern(BYTE rop, Pixel* d, const Pixel* s, int n, Pixel p, Pixel mask) {
    switch (rop) {
    case 0xC0: // MERGECOPY
        combine_run(d, s, n, mask, [p](auto a, auto) { return a & p; });
        return true;
    case 0xB8: // the destination where the source is set, else the pattern
        combine_run(d, s, n, mask, [p](auto a, auto b) { return (a & b) | (~a & p); });
        return true;
    case 0xE2: // the pattern where the source is set, else the destination
        combine_run(d, s, n, mask, [p](auto a, auto b) { return (a & p) | (~a & b); });
        return true;
    }
    return false;
}

// The operations of a solid pattern with the destination that have a run of their own.
bool combine_pattern(BYTE rop, Pixel* d, int n, Pixel p, Pixel mask) {
    // Bit 4P + 2S + D of a code is the result for those pattern, source and destination bits. 0x5A
    // has bits 1, 3, 4 and 6 set, which are the cases where P and D differ, hence the XOR.
    switch (rop) {
    case 0x5A: // PATINVERT
        transform_run(d, n, mask, [p](auto b) { return b ^ p; });
        return true;
    case 0x55: // DSTINVERT
        transform_run(d, n, mask, [](auto b) { return ~b; });
        return true;
    case 0xA0:
        transform_run(d, n, mask, [p](auto b) { return b & p; });
        return true;
    case 0xFA:
        transform_run(d, n, mask, [p](auto b) { return b | p; });
        return true;
    }
    return false;
}

} // namespace

Paint Paint::solid(Pixel value) {
    Paint paint;
    // Every cell holds the value, so the colour is the same whichever cell a position maps to.
    paint.cells.fill(value);
    paint.drawn.fill(true);
    return paint;
}

Painter::Painter(Surface& surface, std::vector<RECT> clip)
    : surface_(surface), clip_(std::move(clip)), mask_(pixel_mask(surface.format)) {
    // After this no clip rectangle reaches outside the surface; without it, the row accesses of
    // the drawing methods could run past the pixels.
    for (RECT& r : clip_)
        r = rect_intersection(r, surface.bounds());
    std::erase_if(clip_, [](const RECT& r) { return rect_empty(r); });
}

void Painter::touch(int y, int x0, int x1) {
    // An empty box is replaced, not joined: joining one at the origin with a pixel at (50, 20)
    // would report everything from (0, 0) onwards.
    if (rect_empty(changed_)) {
        changed_ = {x0, y, x1, y + 1};
        return;
    }
    changed_ = {std::min(changed_.left, x0), std::min(changed_.top, y), std::max(changed_.right, x1),
                std::max(changed_.bottom, y + 1)};
}

RECT Painter::bounds() const {
    // front() needs at least one rectangle. The result encloses the clip but may also cover gaps
    // between its rectangles, so it serves to limit loops and does not prove a pixel visible.
    if (clip_.empty())
        return {0, 0, 0, 0};
    RECT b = clip_.front();
    for (const RECT& c : clip_)
        b = {std::min(b.left, c.left), std::min(b.top, c.top), std::max(b.right, c.right),
             std::max(b.bottom, c.bottom)};
    return b;
}

// The clip can only shrink; if nothing of it meets r, the list becomes empty and later drawing has
// no effect.
void Painter::restrict(const RECT& r) {
    for (RECT& c : clip_)
        c = rect_intersection(c, r);
    std::erase_if(clip_, [](const RECT& c) { return rect_empty(c); });
}

bool Painter::visible(int x, int y) const {
    return std::any_of(clip_.begin(), clip_.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

void Painter::span(int y, int x0, int x1, const Paint& paint, BYTE rop) {
    // The operation runs once for each rectangle that holds a pixel, so the rectangles must not
    // overlap: under an XOR, a pixel in two of them would be inverted back.
    for (const RECT& c : clip_) {
        if (y < c.top || y >= c.bottom)
            continue;
        int from = std::max(x0, c.left);
        int to = std::min(x1, c.right);
        if (from >= to)
            continue;
        touch(y, from, to);
        Pixel* row = surface_.row(y);
        if (paint.is_solid && paint.all_drawn) {
            // These three codes ignore the destination, so one value can be stored over the whole
            // run.
            if (rop == 0xF0 || rop == 0x00 || rop == 0xFF) {
                Pixel value = rop == 0xF0 ? paint.cells[0] : rop == 0x00 ? 0 : mask_;
                fill_pixels(row + from, std::size_t(to - from), value & mask_);
                continue;
            }
            if (combine_pattern(rop, row + from, to - from, paint.cells[0], mask_))
                continue;
        }
        for (int x = from; x < to; ++x) {
            int cell = paint.cell(x, y);
            // A cell that is not drawn leaves the destination as it is, whatever the operation.
            if (!paint.drawn[std::size_t(cell)])
                continue;
            row[x] = rop3_apply(rop, paint.cells[std::size_t(cell)], 0, row[x]) & mask_;
        }
    }
}

void Painter::rect(const RECT& area, const Paint& paint, BYTE rop) {
    // Cutting to the bounds first keeps a huge area from walking rows that no clip rectangle
    // reaches.
    RECT r = rect_intersection(area, bounds());
    for (int y = r.top; y < r.bottom; ++y)
        span(y, r.left, r.right, paint, rop);
}

void Painter::mask(int x, int y, int width, int height, const BYTE* bits, const Paint& paint, BYTE rop) {
    const RECT box{x, y, x + width, y + height};
    // The direct path needs a single rectangle holding the whole box; a box spread over two
    // neighbours goes through span.
    const auto inside = std::find_if(clip_.begin(), clip_.end(), [&](const RECT& c) {
        return box.left >= c.left && box.top >= c.top && box.right <= c.right && box.bottom <= c.bottom;
    });
    if (inside != clip_.end() && paint.is_solid && paint.all_drawn && rop == 0xF0 && width > 0 &&
        height > 0) {
        // Wholly visible in a solid colour: straight into the rows, without a branch per pixel.
        const Pixel ink = paint.cells[0] & mask_;
        // Subtracting the byte from zero gives all ones for 1 and zero for 0, so the XOR yields
        // either the ink or the old pixel. The bytes must therefore be 0 or 1 here.
        for (int row = 0; row < height; ++row, bits += width) {
            Pixel* out = surface_.row(y + row) + x;
            for (int col = 0; col < width; ++col)
                out[col] ^= (out[col] ^ ink) & (Pixel{0} - bits[col]);
        }
        // The first and last rows are enough, since the changed area is a single enclosing box.
        touch(box.top, box.left, box.right);
        touch(box.bottom - 1, box.left, box.right);
        return;
    }
    for (int row = 0; row < height; ++row, bits += width) {
        int col = 0;
        while (col < width) {
            if (!bits[col]) {
                ++col;
                continue;
            }
            // Neighbouring set bytes are joined into one span: 0 1 1 0 1 draws columns 1 to 2 and
            // then column 4.
            const int start = col;
            while (col < width && bits[col])
                ++col;
            span(y + row, x + start, x + col, paint, rop);
        }
    }
}

void Painter::pixel(int x, int y, Pixel pen, BYTE rop) {
    // One test against the whole clip comes before the write, so the pixel is combined once at
    // most.
    if (!visible(x, y))
        return;
    touch(y, x, x + 1);
    Pixel& d = surface_.row(y)[x];
    d = rop3_apply(rop, pen, 0, d) & mask_;
}

void Painter::span_with_source(int y, int x0, int x1, const Pixel* source, const Paint& paint, BYTE rop) {
    for (const RECT& c : clip_) {
        if (y < c.top || y >= c.bottom)
            continue;
        int from = std::max(x0, c.left);
        int to = std::min(x1, c.right);
        if (from >= to)
            continue;
        touch(y, from, to);
        Pixel* row = surface_.row(y);
        // source[0] belongs to x0, so what the clip cuts off on the left is skipped in the source
        // too: with x0 = 10 and from = 14, reading starts at source[4].
        const Pixel* src = source + (from - x0);
        if (rop == 0xCC) {
            // The plain copy applies no mask, so the source pixels must already fit the surface's
            // format, and they must not overlap the part of the row being written.
            std::memcpy(row + from, src, std::size_t(to - from) * sizeof(Pixel));
            continue;
        }
        if (!rop3_uses_pattern(rop)) {
            // src only advances in the fallback loop; the vector version works on its own copy of
            // the pointer.
            if (!combine_source(rop, row + from, src, to - from, mask_))
                for (int x = from; x < to; ++x, ++src)
                    row[x] = rop3_apply(rop, 0, *src, row[x]) & mask_;
            continue;
        }
        if (paint.is_solid && paint.all_drawn &&
            combine_source_and_pattern(rop, row + from, src, to - from, paint.cells[0], mask_))
            continue;
        for (int x = from; x < to; ++x, ++src) {
            int cell = paint.cell(x, y);
            row[x] = rop3_apply(rop, paint.cells[std::size_t(cell)], *src, row[x]) & mask_;
        }
    }
}

} // namespace kx::platform
