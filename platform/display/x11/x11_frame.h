// The picture that the X window shows of the screen: the screen's pixels in the pixel format of
// the window's visual, each shown as scale x scale, and the parts of it still to be sent.
#pragma once

#include "gdi/surface.h"

#include <cstdint>
#include <vector>

namespace kx::platform {

// Where red, green and blue sit in a pixel of a true-colour visual.
struct PixelMasks {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};

// Rectangles that add up to what changed; overlapping and touching ones merge, and beyond a few
// they become their bounding box.
class ChangedArea {
public:
    void add(RECT rect);
    bool empty() const { return rects_.empty(); }
    std::vector<RECT> take();

private:
    std::vector<RECT> rects_;
};

class X11Frame {
public:
    X11Frame(int screen_width, int screen_height, int scale, PixelMasks masks);

    int width() const { return width_; } // window pixels
    int height() const { return height_; }
    int scale() const { return scale_; }
    std::uint32_t* pixels() { return pixels_.data(); }

    // Converts `area` of the screen (screen pixels) into the frame.
    void copy(const Surface& screen, const RECT& area);

private:
    // Where an 8-bit colour channel goes in a window pixel.
    struct Channel {
        explicit Channel(std::uint32_t mask);
        std::uint32_t place(BYTE value) const;
        std::uint32_t mask;
        int shift;
        int bits;
    };
    std::uint32_t window_pixel(COLORREF colour) const;

    int width_;
    int height_;
    int scale_;
    Channel red_;
    Channel green_;
    Channel blue_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace kx::platform
