/*
 * Lays out a bar along its length and converts between positions and thumb offsets. Offsets count
 * from the inner start, so they include the first arrow box. position_at relies on the `arrow` and
 * `travel` that `of` has set.
 */
#include "user/scroll_bar_parts.h"

#include <algorithm>
#include <cstdint>

namespace kx::platform {

ScrollBarParts ScrollBarParts::of(const RECT& bar, const ScrollBarState& state, bool vertical) {
    ScrollBarParts p{};
    p.vertical = vertical;
    p.inner = RECT{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1};
    int thickness = vertical ? p.inner.right - p.inner.left : p.inner.bottom - p.inner.top;
    int length = vertical ? p.inner.bottom - p.inner.top : p.inner.right - p.inner.left;
    // Arrow boxes are square until the bar gets too short, then they share it: thickness 16 and
    // length 20 give 10 each.
    p.arrow = std::max(0, std::min(thickness, length / 2));
    auto part = [&](int from, int to) {
        return vertical ? RECT{p.inner.left, p.inner.top + from, p.inner.right, p.inner.top + to}
                        : RECT{p.inner.left + from, p.inner.top, p.inner.left + to, p.inner.bottom};
    };
    p.first_arrow = part(0, p.arrow);
    p.last_arrow = part(length - p.arrow, length);
    p.shaft = part(p.arrow, length - p.arrow);
    // Two arrows and the thumb itself are taken off: length 100 with arrows of 16 leaves 52.
    p.travel = length - 3 * p.arrow;
    if (state.max > state.min && p.travel >= 0) {
        auto into_range = std::int64_t(std::clamp(state.pos, state.min, state.max) - state.min);
        // The product is taken in 64 bits so that a wide range does not overflow. Position 50 of 0
        // to 100 with travel 52 and arrow 16 gives 16 + 26 = 42.
        int offset = p.arrow + int(into_range * p.travel / (state.max - state.min));
        p.thumb = part(offset, offset + p.arrow);
    }
    return p;
}

int ScrollBarParts::position_at(int offset, const ScrollBarState& state) const {
    if (travel <= 0)
        return state.min;
    // Both directions round down, so position 51 of 0 to 100, drawn 26 along a travel of 52, reads
    // back as 50.
    int moved = std::clamp(offset - arrow, 0, travel);
    return state.min + int(std::int64_t(moved) * (state.max - state.min) / travel);
}

} // namespace kx::platform
