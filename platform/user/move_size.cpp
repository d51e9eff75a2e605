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

} // namespace

void move_or_size_by_mouse(HWND window, int edge, POINT start) {
    Window* w = find_window(window);
    if (!w || (w->style & WS_MAXIMIZE) || (edge != 0 && !(w->style & WS_THICKFRAME)))
        return;
    MINMAXINFO limits = edge ? min_max_info(*w) : MINMAXINFO{};
    if (!(w = find_window(window)))
        return;
    RECT from = window_on_screen(*w);
    RECT to = from;
    {
        TrackingFrame frame(std::max(GetSystemMetrics(SM_CXFRAME), 1));
        frame.show(from);
        POINT end = start;
        bool done = track_mouse(
            window,
            [&](POINT p) {
                to = tracked_rect(from, edge, p.x - start.x, p.y - start.y, limits);
                frame.show(to);
            },
            end);
        if (!done)
            return;
        to = tracked_rect(from, edge, end.x - start.x, end.y - start.y, limits);
    }
    if (!(w = find_window(window)) ||
        (to.left == from.left && to.top == from.top && to.right == from.right && to.bottom == from.bottom))
        return;
    Window* parent = parent_of(*w);
    POINT base = parent ? client_origin(*parent) : POINT{0, 0};
    place_window(*w, rect_offset(to, -base.x, -base.y));
}

} // namespace kx::platform
