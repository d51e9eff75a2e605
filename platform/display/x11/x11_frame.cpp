/*
 * Keeps a scaled copy of the screen in the window's pixel format, and the list of areas that
 * changed. Colours go from a screen pixel to a COLORREF, and from there channel by channel into
 * the places given by the visual's masks. Nothing here locks: callers that share a frame or an
 * area between threads must do so.
 */
#include "display/x11/x11_frame.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kx::platform {

namespace {

constexpr std::size_t most_rects = 16;

bool touch(const RECT& a, const RECT& b) {
    // Right and bottom edges are exclusive, so with <= neighbours count too: {0, 0, 10, 10} and
    // {10, 0, 20, 10} touch and merge.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT bounding(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

void ChangedArea::add(RECT rect) {
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    // Merging may make the rectangle touch others that it did not: merge until none is left.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (touch(*it, rect)) {
                rect = bounding(*it, rect);
                // The erase makes the iterator invalid, so the search leaves the loop and starts
                // again with the larger rectangle.
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(rect);
    // The 17th separate rectangle folds the list into one, which may cover pixels that did not
    // change.
    if (rects_.size() > most_rects) {
        RECT all = rects_.front();
        for (const RECT& r : rects_)
            all = bounding(all, r);
        rects_ = {all};
    }
}

std::vector<RECT> ChangedArea::take() {
    return std::exchange(rects_, {});
}

// A mask of 0xFF0000 gives shift 16 and 8 bits. An empty mask gets shift 0, because counting its
// zeros would give 32, too far to shift a 32-bit value.
X11Frame::Channel::Channel(std::uint32_t channel_mask)
    : mask(channel_mask), shift(channel_mask ? std::countr_zero(channel_mask) : 0),
      bits(std::popcount(channel_mask)) {}

std::uint32_t X11Frame::Channel::place(BYTE value) const {
    // Five bits turn 255 into 255 >> 3 = 31; ten bits turn it into 255 << 2 = 1020.
    const std::uint32_t scaled =
        bits >= 8 ? std::uint32_t(value) << (bits - 8) : std::uint32_t(value) >> (8 - bits);
    return (scaled << shift) & mask;
}

X11Frame::X11Frame(int screen_width, int screen_height, int scale, PixelMasks masks)
    : width_(screen_width * scale), height_(screen_height * scale), scale_(scale), red_(masks.red),
      green_(masks.green), blue_(masks.blue), pixels_(std::size_t(width_) * std::size_t(height_)) {}

std::uint32_t X11Frame::window_pixel(COLORREF colour) const {
    return red_.place(GetRValue(colour)) | green_.place(GetGValue(colour)) | blue_.place(GetBValue(colour));
}

void X11Frame::copy(const Surface& screen, const RECT& area) {
    // Keeps both the reads from the screen and the writes to the frame inside their buffers.
    const RECT clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.width),
                       std::min(area.bottom, screen.height)};
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const Pixel* source = screen.row(y);
        // At scale 2 and a frame width of 1280, screen row 3 starts at 6 * 1280 = 7680.
        std::uint32_t* first_row = pixels_.data() + std::size_t(y * scale_) * std::size_t(width_);
        for (int x = clipped.left; x < clipped.right; ++x) {
            const std::uint32_t pixel = window_pixel(colour_from_pixel(screen.format, source[x]));
            std::fill_n(first_row + std::size_t(x * scale_), scale_, pixel);
        }
        // The other rows of a scaled pixel are copies of the first.
        for (int copy = 1; copy < scale_; ++copy)
            std::copy_n(first_row + std::size_t(clipped.left * scale_),
                        std::size_t((clipped.right - clipped.left) * scale_),
                        first_row + std::size_t(copy) * std::size_t(width_) +
                            std::size_t(clipped.left * scale_));
    }
}

} // namespace kx::platform
