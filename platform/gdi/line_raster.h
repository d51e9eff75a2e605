// Lines as Windows draws them: from the first point up to but not including the last, in the
// pen's dash style (gaps in the background colour when the mode is opaque), or as a band of the
// pen's width with round ends.
#pragma once

#include "gdi/painter.h"

#include <cstdint>

namespace kx::platform {

struct LineStyle {
    int pen_style = PS_SOLID; // PS_SOLID ... PS_DASHDOTDOT
    int width = 1;            // device pixels
    Pixel ink = 0;
    Pixel gap = 0;
    bool opaque_gaps = false;
    BYTE rop = 0xF0;
};

class LineRaster {
public:
    LineRaster(Painter& painter, const LineStyle& style) : painter_(painter), style_(style) {}

    // One segment; the dash pattern continues from the previous segment of this raster.
    void segment(POINT from, POINT to);

private:
    void plot(int x, int y);
    void wide_segment(POINT from, POINT to);

    Painter& painter_;
    LineStyle style_;
    std::int64_t dash_position_ = 0;
};

} // namespace kx::platform
