#include "gdi/painter.h"

#include "gdi/region.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace kx::platform {

namespace {

// Stores one value into n pixels at the speed of memset.
void fill_pixels(Pixel* pixels, std::size_t n, Pixel value) {
    static_assert(sizeof(wchar_t) == sizeof(Pixel));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), wchar_t(value), n);
}

// Combines a source run into a destination run, with the operation chosen once per run.
template <class Op> void combine_run(Pixel* d, const Pixel* s, int n, Pixel mask, Op op) {
    for (int i = 0; i < n; ++i)
        d[i] = op(s[i], d[i]) & mask;
}

void combine_source(BYTE rop, Pixel* d, const Pixel* s, int n, Pixel mask) {
    switch (rop) {
    case 0x66:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return a ^ b; });
    case 0x88:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return a & b; });
    case 0xEE:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return a | b; });
    case 0x44:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return a & ~b; });
    case 0x33:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel) { return ~a; });
    case 0x11:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return ~(a | b); });
    case 0xBB:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return ~a | b; });
    case 0x99:
        return combine_run(d, s, n, mask, [](Pixel a, Pixel b) { return ~(a ^ b); });
    default:
        return combine_run(d, s, n, mask, [rop](Pixel a, Pixel b) { return rop3_apply(rop, 0, a, b); });
    }
}

} // namespace

Paint Paint::solid(Pixel value) {
    Paint paint;
    paint.cells.fill(value);
    paint.drawn.fill(true);
    return paint;
}

Painter::Painter(Surface& surface, std::vector<RECT> clip)
    : surface_(surface), clip_(std::move(clip)), mask_(pixel_mask(surface.format)) {
    for (RECT& r : clip_)
        r = rect_intersection(r, surface.bounds());
    std::erase_if(clip_, [](const RECT& r) { return rect_empty(r); });
}

void Painter::touch(int y, int x0, int x1) {
    if (rect_empty(changed_)) {
        changed_ = {x0, y, x1, y + 1};
        return;
    }
    changed_ = {std::min(changed_.left, x0), std::min(changed_.top, y), std::max(changed_.right, x1),
                std::max(changed_.bottom, y + 1)};
}

RECT Painter::bounds() const {
    if (clip_.empty())
        return {0, 0, 0, 0};
    RECT b = clip_.front();
    for (const RECT& c : clip_)
        b = {std::min(b.left, c.left), std::min(b.top, c.top), std::max(b.right, c.right),
             std::max(b.bottom, c.bottom)};
    return b;
}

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
    for (const RECT& c : clip_) {
        if (y < c.top || y >= c.bottom)
            continue;
        int from = std::max(x0, c.left);
        int to = std::min(x1, c.right);
        if (from >= to)
            continue;
        touch(y, from, to);
        Pixel* row = surface_.row(y);
        if (paint.is_solid && paint.all_drawn && (rop == 0xF0 || rop == 0x00 || rop == 0xFF)) {
            Pixel value = rop == 0xF0 ? paint.cells[0] : rop == 0x00 ? 0 : mask_;
            fill_pixels(row + from, std::size_t(to - from), value & mask_);
            continue;
        }
        for (int x = from; x < to; ++x) {
            int cell = paint.cell(x, y);
            if (!paint.drawn[std::size_t(cell)])
                continue;
            row[x] = rop3_apply(rop, paint.cells[std::size_t(cell)], 0, row[x]) & mask_;
        }
    }
}

void Painter::rect(const RECT& area, const Paint& paint, BYTE rop) {
    RECT r = rect_intersection(area, bounds());
    for (int y = r.top; y < r.bottom; ++y)
        span(y, r.left, r.right, paint, rop);
}

void Painter::pixel(int x, int y, Pixel pen, BYTE rop) {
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
        const Pixel* src = source + (from - x0);
        if (rop == 0xCC) {
            std::memcpy(row + from, src, std::size_t(to - from) * sizeof(Pixel));
            continue;
        }
        if (!rop3_uses_pattern(rop)) {
            combine_source(rop, row + from, src, to - from, mask_);
            continue;
        }
        for (int x = from; x < to; ++x, ++src) {
            int cell = paint.cell(x, y);
            row[x] = rop3_apply(rop, paint.cells[std::size_t(cell)], *src, row[x]) & mask_;
        }
    }
}

} // namespace kx::platform
