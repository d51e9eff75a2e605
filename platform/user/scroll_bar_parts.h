// The parts of one of a window's scroll bars: the arrow boxes, the shaft and the thumb.
#pragma once

#include "user/window.h"

#include <optional>

namespace kx::platform {

struct ScrollBarParts {
    bool vertical;
    RECT inner;       // inside the outline
    RECT first_arrow; // up or left
    RECT last_arrow;  // down or right
    RECT shaft;
    std::optional<RECT> thumb; // none while the range is empty
    int arrow = 0;             // the length of an arrow box, and of the thumb
    int travel = 0;            // how far the thumb can go

    static ScrollBarParts of(const RECT& bar, const ScrollBarState& state, bool vertical);
    // The position at which the thumb's leading edge would lie at `offset` along the shaft.
    int position_at(int offset, const ScrollBarState& state) const;
    // Along the bar's length, from the inner start.
    int along(POINT p) const { return vertical ? p.y - inner.top : p.x - inner.left; }
    int thumb_start() const { return thumb ? along(POINT{thumb->left, thumb->top}) : 0; }
};

} // namespace kx::platform
