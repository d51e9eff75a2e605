// PatBlt, BitBlt and StretchBlt: every ternary raster operation, with monochrome and colour
// conversion through the text and background colours.
#include "entry_points.h"
#include "gdi/gdi_state.h"
#include "gdi/target.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace kx::platform;

namespace {

// Converts source pixels to the destination's format the way Windows does: monochrome to colour
// through the destination's text (0) and background (1) colours; colour to monochrome by whether
// a pixel has the source DC's background colour (1) or not (0).
class SourceConverter {
public:
    SourceConverter(const Target& dest, DeviceContext& source_dc, PixelFormat source_format)
        : from_(source_format), to_(dest.format()) {
        text_ = dest.pixel(dest.state().text_colour);
        background_ = dest.pixel(dest.state().bk_colour);
        source_background_ = pixel_from_colour(from_, source_dc.state.bk_colour);
    }
    bool identity() const { return from_ == to_; }
    Pixel operator()(Pixel p) const {
        if (from_ == to_)
            return p;
        if (from_ == PixelFormat::mono)
            return p ? background_ : text_;
        if (to_ == PixelFormat::mono)
            return p == source_background_ ? 1 : 0;
        return pixel_from_colour(to_, colour_from_pixel(from_, p));
    }

private:
    PixelFormat from_;
    PixelFormat to_;
    Pixel text_ = 0;
    Pixel background_ = 0;
    Pixel source_background_ = 0;
};

BOOL pattern_blit(Target& t, const RECT& area, BYTE rop) {
    Paint paint = Paint::solid(0);
    if (rop3_uses_pattern(rop)) {
        auto brush = t.brush_paint();
        if (!brush)
            return TRUE; // a null brush paints nothing
        paint = *brush;
    }
    t.painter().rect(area, paint, rop);
    return TRUE;
}

// One axis of a blit: destination pixels start .. start + length map to source pixels by
// nearest sampling, mirrored when the two extents have opposite signs.
struct Axis {
    int dest_start;
    int dest_length;
    int source_start;
    int source_length;
    bool mirrored;

    static Axis of(int dest_a, int dest_b, int source_a, int source_b) {
        Axis axis{std::min(dest_a, dest_b), std::abs(dest_b - dest_a), std::min(source_a, source_b),
                  std::abs(source_b - source_a), (dest_b < dest_a) != (source_b < source_a)};
        return axis;
    }
    int source_of(int i) const { // i in [0, dest_length)
        int k = int((std::int64_t(2 * i + 1) * source_length) / (2 * std::int64_t(dest_length)));
        return source_start + (mirrored ? source_length - 1 - k : k);
    }
    bool one_to_one() const { return dest_length == source_length && !mirrored; }
};

BOOL blit(HDC dest, int x, int y, int w, int h, HDC source, int xs, int ys, int ws, int hs, DWORD rop_code) {
    BYTE rop = rop3_index(rop_code);
    auto t = Target::of(dest);
    if (!t)
        return FALSE;
    if (!rop3_uses_source(rop))
        return pattern_blit(*t, t->to_surface(RECT{x, y, x + w, y + h}), rop);
    DeviceContext* source_dc = find_dc(source);
    Surface* from = source_dc ? dc_surface(*source_dc) : nullptr;
    if (!from)
        return FALSE;

    POINT d0 = t->to_surface(x, y), d1 = t->to_surface(x + w, y + h);
    auto to_source = [&](int lx, int ly) {
        POINT p = source_dc->state.mapping.to_device({lx, ly});
        return POINT{p.x + source_dc->device_origin.x, p.y + source_dc->device_origin.y};
    };
    POINT s0 = to_source(xs, ys), s1 = to_source(xs + ws, ys + hs);
    Axis ax = Axis::of(d0.x, d1.x, s0.x, s1.x);
    Axis ay = Axis::of(d0.y, d1.y, s0.y, s1.y);
    if (ax.dest_length == 0 || ay.dest_length == 0 || ax.source_length == 0 || ay.source_length == 0)
        return TRUE;

    Paint paint = Paint::solid(0);
    if (rop3_uses_pattern(rop)) {
        if (auto brush = t->brush_paint())
            paint = *brush;
    }
    SourceConverter convert(*t, *source_dc, from->format);
    Surface& to = t->painter().surface();
    bool same_surface = &to == from;
    // Only the destination rows and columns that the clip can show are worked out.
    RECT visible = t->painter().bounds();
    int row_first = std::clamp(visible.top - ay.dest_start, 0, ay.dest_length);
    int row_last = std::clamp(visible.bottom - ay.dest_start, 0, ay.dest_length);
    int column_first = std::clamp(visible.left - ax.dest_start, 0, ax.dest_length);
    int column_last = std::clamp(visible.right - ax.dest_start, 0, ax.dest_length);
    // On one surface, copy rows in the order that reads each source row before it is written.
    bool bottom_up = same_surface && ay.one_to_one() && ay.dest_start > ay.source_start;
    std::vector<Pixel> row(std::size_t(std::max(0, column_last - column_first)));
    for (int j = row_first; j < row_last; ++j) {
        int i_row = bottom_up ? row_last - 1 - (j - row_first) : j;
        int sy = ay.source_of(i_row);
        int dy = ay.dest_start + i_row;
        if (sy < 0 || sy >= from->height)
            continue;
        const Pixel* source_row = from->row(sy);
        if (ax.one_to_one() && convert.identity() && !same_surface) {
            // Straight from the source row, for the columns that lie on the source surface.
            int first = std::max(column_first, -ax.source_start);
            int last = std::min(column_last, from->width - ax.source_start);
            if (first < last)
                t->painter().span_with_source(dy, ax.dest_start + first, ax.dest_start + last,
                                              source_row + ax.source_start + first, paint, rop);
            continue;
        }
        int run_start = -1;
        for (int i = column_first; i <= column_last; ++i) {
            int sx = i < column_last ? ax.source_of(i) : -1;
            bool valid = sx >= 0 && sx < from->width;
            if (valid) {
                row[std::size_t(i - column_first)] = convert(source_row[sx]);
                if (run_start < 0)
                    run_start = i;
            } else if (run_start >= 0) {
                t->painter().span_with_source(dy, ax.dest_start + run_start, ax.dest_start + i,
                                              row.data() + (run_start - column_first), paint, rop);
                run_start = -1;
            }
        }
    }
    return TRUE;
}

} // namespace

BOOL kx::api::PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    auto t = Target::of(hdc);
    if (!t)
        return FALSE;
    BYTE index = rop3_index(rop);
    if (rop3_uses_source(index))
        return FALSE;
    return pattern_blit(*t, t->to_surface(RECT{x, y, x + width, y + height}), index);
}

BOOL kx::api::BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int x_source, int y_source,
                     DWORD rop) {
    return blit(dest, x, y, width, height, source, x_source, y_source, width, height, rop);
}

BOOL kx::api::StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int x_source,
                         int y_source, int width_source, int height_source, DWORD rop) {
    return blit(dest, x, y, width, height, source, x_source, y_source, width_source, height_source, rop);
}
