// Moving and sizing a window by the mouse, with the tracking frame drawn inverted on the screen.
#include "user/non_client.h"
#include "user/non_client_mouse.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

#include <algorithm>

namespace kx::platform {
namespace {

enum Edge { left = 1, right, top, top_left, top_right, bottom, bottom_left, bottom_right };

bool moves_left(int e) {
    return e == left || e == top_left || e == bottom_left;
}
bool moves_right(int e) {
    return e == right || e == top_right || e == bottom_right;
}
bool moves_top(int e) {
    return e == top || e == top_left || e == top_right;
}
bool moves_bottom(int e) {
    return e == bottom || e == bottom_left || e == bottom_right;
}

// The frame that shows where the window would go, drawn and removed by inverting the screen.
class TrackingFrame {
public:
    explicit TrackingFrame(int thickness) : hdc_(GetDC(HWND())), thickness_(thickness) {}
    ~TrackingFrame() {
        if (shown_)
            invert(at_);
        ReleaseDC(HWND(), hdc_);
    }
    void show(const RECT& r) {
        if (shown_)
            invert(at_);
        at_ = r;
        shown_ = true;
        invert(at_);
    }

private:
    void invert(const RECT& r) const {
        int t = std::min({thickness_, (r.right - r.left) / 2, (r.bottom - r.top) / 2});
        int w = r.right - r.left, h = r.bottom - r.top;
        PatBlt(hdc_, r.left, r.top, w, t, DSTINVERT);
        PatBlt(hdc_, r.left, r.bottom - t, w, t, DSTINVERT);
        PatBlt(hdc_, r.left, r.top + t, t, h - 2 * t, DSTINVERT);
        PatBlt(hdc_, r.right - t, r.top + t, t, h - 2 * t, DSTINVERT);
    }

    HDC hdc_;
    int thickness_;
    RECT at_{};
    bool shown_ = false;
};

RECT tracked_rect(const RECT& start, int edge, int dx, int dy, const MINMAXINFO& limits) {
    if (edge == 0)
        return rect_offset(start, dx, dy);
    RECT r = start;
    auto clamp_width = [&](int width) {
        return std::clamp(width, limits.ptMinTrackSize.x,
                          std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    };
    auto clamp_height = [&](int height) {
        return std::clamp(height, limits.ptMinTrackSize.y,
                          std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    };
    if (moves_left(edge))
        r.left = start.right - clamp_width(start.right - start.left - dx);
    if (moves_right(edge))
        r.right = start.left + clamp_width(start.right - start.left + dx);
    if (moves_top(edge))
        r.top = start.bottom - clamp_height(start.bottom - start.top - dy);
    if (moves_bottom(edge))
        r.bottom = start.top + clamp_height(start.bottom - start.top + dy);
    return r;
}

constexpr int no_edge = -1; // sizing by the keyboard before an arrow key has picked the edge

// The edge of a side across and a side along: left or right, and top or bottom.
int edge_of(int across, int along) {
    if (along == 0)
        return across;
    int base = along == top ? top : bottom;
    return across == 0 ? base : base + (across == left ? 1 : 2);
}

struct FrameTracking {
    int edge;
    POINT start; // where the cursor was when the edge was last picked
};

// Draws the tracking frame from the window's place while the loop runs, and places the window
// where the frame ends.
void track_frame(HWND window, FrameTracking& tracking, const KeyTracking* keys) {
    Window* w = find_window(window);
    MINMAXINFO limits = tracking.edge ? min_max_info(*w) : MINMAXINFO{};
    if (!(w = find_window(window)))
        return;
    RECT from = window_on_screen(*w);
    RECT to = from;
    auto rect_at = [&](POINT p) {
        if (tracking.edge == no_edge)
            return from;
        return tracked_rect(from, tracking.edge, p.x - tracking.start.x, p.y - tracking.start.y, limits);
    };
    {
        TrackingFrame frame(std::max(GetSystemMetrics(SM_CXFRAME), 1));
        frame.show(from);
        POINT end = tracking.start;
        bool done = track_mouse(
            window,
            [&](POINT p) {
                to = rect_at(p);
                frame.show(to);
            },
            end, keys);
        if (!done)
            return;
        to = rect_at(end);
    }
    if (!(w = find_window(window)) ||
        (to.left == from.left && to.top == from.top && to.right == from.right && to.bottom == from.bottom))
        return;
    Window* parent = parent_of(*w);
    POINT base = parent ? client_origin(*parent) : POINT{0, 0};
    place_window(*w, rect_offset(to, -base.x, -base.y));
}

// Sizing by the keyboard: an arrow key across no picked side picks the side it points to, and
// the cursor goes there; false when the key only moves the cursor.
bool pick_side(FrameTracking& tracking, const RECT& from, WPARAM key) {
    bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    int across = moves_left(tracking.edge) ? left : moves_right(tracking.edge) ? right : 0;
    int along = moves_top(tracking.edge) ? top : moves_bottom(tracking.edge) ? bottom : 0;
    if (horizontal ? across != 0 : along != 0)
        return false;
    POINT p;
    GetCursorPos(&p);
    if (horizontal) {
        across = key == VK_LEFT ? left : right;
        p.x = key == VK_LEFT ? from.left : from.right - 1;
        tracking.start.x = p.x;
    } else {
        along = key == VK_UP ? top : bottom;
        p.y = key == VK_UP ? from.top : from.bottom - 1;
        tracking.start.y = p.y;
    }
    tracking.edge = edge_of(across, along);
    SetCursorPos(p.x, p.y);
    return true;
}

} // namespace

void move_or_size_by_mouse(HWND window, int edge, POINT start) {
    Window* w = find_window(window);
    if (!w || (w->style & WS_MAXIMIZE) || (edge != 0 && !(w->style & WS_THICKFRAME)))
        return;
    FrameTracking tracking{edge, start};
    track_frame(window, tracking, nullptr);
}

void move_or_size_by_keyboard(HWND window, bool size) {
    Window* w = find_window(window);
    if (!w || (w->style & WS_MAXIMIZE) || (size && !(w->style & WS_THICKFRAME)))
        return;
    RECT from = window_on_screen(*w);
    POINT start{(from.left + from.right) / 2, (from.top + from.bottom) / 2};
    if (!size && has_caption(w->style))
        start.y = from.top + layout_of(*w).caption.top + GetSystemMetrics(SM_CYCAPTION) / 2;
    SetCursorPos(start.x, start.y);
    GetCursorPos(&start);
    FrameTracking tracking{size ? no_edge : 0, start};
    KeyTracking keys;
    if (size)
        keys.arrow = [&](WPARAM key) { return pick_side(tracking, from, key); };
    track_frame(window, tracking, &keys);
}

} // namespace kx::platform
