/*
 * Turns a mouse press on a scroll bar into scroll messages until the press ends. track_scroll_bar
 * finds the part under the mouse, drops presses on nothing or on a disabled part, and runs either
 * the thumb drag or the loop of repeated steps. Messages sent on the way can run code that
 * destroys the window, so it is passed by handle and looked up again before its state is used.
 */
#include "user/scroll_bar_tracking.h"

#include "kernel/session_state.h"
#include "user/non_client.h"
#include "user/non_client_mouse.h"
#include "user/painting.h"
#include "user/scroll_bar_parts.h"
#include "user/wait_for_input.h"
#include "user/window_tree.h"

#include <win/kernel.h>
#include <win/rect.h>

namespace kx::platform {
namespace {

bool clock_reached(DWORD deadline) {
    // The signed difference survives the wrap of the tick count: at 0xFFFFFFF0 with a deadline of
    // 0x10 it is -32, so the deadline is still ahead.
    return static_cast<LONG>(GetTickCount() - deadline) >= 0;
}

enum class Part { none, first_arrow, last_arrow, page_before, page_after, thumb };

bool is_vertical(const Window& w, int bar) {
    return bar == SB_CTL ? (w.style & 0x0001) != 0 : bar == SB_VERT;
}

// A bar in the coordinates of where it lies: the client area of a control, the whole window for
// a frame bar.
struct BarPlace {
    RECT rect;
    POINT origin; // of those coordinates on the screen
};

// The rectangle and the origin must belong together, since hit_of subtracts the origin from a
// screen point before testing it against the rectangle.
BarPlace place_of(const Window& w, int bar) {
    if (bar == SB_CTL) {
        RECT client = client_on_screen(w);
        return {client_size_rect(w), POINT{client.left, client.top}};
    }
    NonClientLayout l = layout_of(w);
    RECT r = window_on_screen(w);
    return {bar == SB_VERT ? l.vertical_bar : l.horizontal_bar, POINT{r.left, r.top}};
}

struct Hit {
    Part part = Part::none;
    ScrollBarParts parts{};
    POINT at{};
};

Hit hit_of(const Window& w, int bar, POINT screen) {
    BarPlace place = place_of(w, bar);
    Hit hit;
    hit.parts = ScrollBarParts::of(place.rect, w.scroll_bars[bar], is_vertical(w, bar));
    hit.at = POINT{screen.x - place.origin.x, screen.y - place.origin.y};
    const ScrollBarParts& p = hit.parts;
    if (!PtInRect(&place.rect, hit.at))
        return hit;
    // The thumb is tested before the shaft it lies on, which leaves the shaft on either side for
    // paging. Without a thumb a press on the shaft hits nothing.
    if (PtInRect(&p.first_arrow, hit.at))
        hit.part = Part::first_arrow;
    else if (PtInRect(&p.last_arrow, hit.at))
        hit.part = Part::last_arrow;
    else if (p.thumb && PtInRect(&*p.thumb, hit.at))
        hit.part = Part::thumb;
    else if (p.thumb && PtInRect(&p.shaft, hit.at))
        hit.part = p.along(hit.at) < p.thumb_start() ? Part::page_before : Part::page_after;
    return hit;
}

int code_of(Part part) {
    switch (part) {
    case Part::first_arrow:
        return SB_LINEUP;
    case Part::last_arrow:
        return SB_LINEDOWN;
    case Part::page_before:
        return SB_PAGEUP;
    // Stands for page_after: track_scroll_bar lets neither `none` nor `thumb` get this far.
    default:
        return SB_PAGEDOWN;
    }
}

bool enabled(const ScrollBarState& state, Part part) {
    // Paging and dragging work while at least one arrow is enabled, the same condition under which
    // the thumb is painted.
    bool both_off = !state.arrow_enabled(true) && !state.arrow_enabled(false);
    switch (part) {
    case Part::first_arrow:
        return state.arrow_enabled(true);
    case Part::last_arrow:
        return state.arrow_enabled(false);
    default:
        return !both_off;
    }
}

void repaint(HWND window, int bar) {
    Window* w = find_window(window);
    if (!w)
        return;
    if (bar == SB_CTL) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    } else {
        w->frame_pending = true;
        paint_frame_if_pending(window);
    }
}

// The thumb follows the mouse; the owner hears where it is and, when the button goes up, where
// it was let go.
void drag_thumb(HWND window, int bar, const Hit& start, POINT screen) {
    // The layout and range of the moment of the press serve for the whole drag, so the scale stays
    // put if the owner changes the range meanwhile.
    const ScrollBarParts parts = start.parts;
    // How far into the thumb the press fell, so that the thumb does not jump to the mouse. A thumb
    // at 42 pressed at 47 gives 5; with the mouse at 60 its edge goes to 55.
    int grip = parts.along(start.at) - parts.thumb_start();
    ScrollBarState range = find_window(window)->scroll_bars[bar];
    int pos = range.pos;
    auto moved = [&](POINT at) {
        Window* w = find_window(window);
        if (!w)
            return;
        BarPlace place = place_of(*w, bar);
        POINT local{at.x - place.origin.x, at.y - place.origin.y};
        pos = parts.position_at(parts.along(local) - grip, range);
        // Only `tracked` changes; the stored position is left for the owner to set. `w` is not
        // used after the calls below, which may run the window's code.
        w->scroll_bars[bar].tracked = pos;
        repaint(window, bar);
        send_scroll(window, bar, SB_THUMBTRACK, pos);
    };
    POINT end = screen;
    bool released = track_mouse(window, moved, end);
    if (Window* w = find_window(window)) {
        // Cleared before the final message, so the repaint shows the position the owner has
        // settled on. A drag that ends without a release sends no SB_THUMBPOSITION.
        w->scroll_bars[bar].tracked.reset();
        if (released)
            send_scroll(window, bar, SB_THUMBPOSITION, pos);
        repaint(window, bar);
    }
}

// A press on an arrow or beside the thumb: one step at once, more while the button stays down
// over the same part.
void repeat_steps(HWND window, int bar, Part part, POINT screen) {
    int code = code_of(part);
    send_scroll(window, bar, code);
    SetCapture(window);
    POINT at = screen;
    DWORD deadline = GetTickCount() + scroll_repeat_delay;
    for (;;) {
        // The owner's handler may have destroyed the window or moved the capture; both end the
        // repeating.
        if (!IsWindow(window) || GetCapture() != window)
            break;
        MSG msg;
        if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (msg.message == WM_QUIT) {
                // PM_REMOVE has taken the quit message out, so it is posted again for the task's
                // own message loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (msg.message == WM_LBUTTONUP)
                break;
            if (msg.message == WM_MOUSEMOVE)
                at = msg.pt;
            // Mouse and keyboard messages are swallowed during the press; the rest, such as
            // painting and timers, are dispatched so that windows stay up to date.
            bool input = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                         (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
            if (!input)
                DispatchMessage(&msg);
            continue;
        }
        if (!clock_reached(deadline)) {
            if (&require_task() == session().host)
                break; // the host cannot wait for input it gives itself
            wait_for_input_until(deadline);
            continue;
        }
        // Counted from now, not from the old deadline, so a slow owner does not cause a burst of
        // steps.
        deadline = GetTickCount() + scroll_repeat_interval;
        Window* w = find_window(window);
        // The bar is measured anew each time: once paging brings the thumb under the mouse, the
        // part no longer matches and the steps pause. They go on if the mouse returns to the part.
        if (w && hit_of(*w, bar, at).part == part && enabled(w->scroll_bars[bar], part))
            send_scroll(window, bar, code);
    }
    if (GetCapture() == window)
        ReleaseCapture();
}

} // namespace

void send_scroll(HWND window, int bar, int code, int pos) {
    Window* w = find_window(window);
    if (!w)
        return;
    UINT message = is_vertical(*w, bar) ? WM_VSCROLL : WM_HSCROLL;
    // The position travels in 16 bits, so 70000 arrives as 4464.
    if (bar == SB_CTL)
        SendMessage(GetParent(window), message, static_cast<WPARAM>(code),
                    MAKELPARAM(WORD(pos), window.value()));
    else
        SendMessage(window, message, static_cast<WPARAM>(code), MAKELPARAM(WORD(pos), 0));
}

void track_scroll_bar(HWND window, int bar, POINT screen_point) {
    Window* w = find_window(window);
    if (!w || bar < SB_HORZ || bar > SB_CTL)
        return;
    Hit hit = hit_of(*w, bar, screen_point);
    // A refused press sends nothing at all, not even SB_ENDSCROLL.
    if (hit.part == Part::none || !enabled(w->scroll_bars[bar], hit.part))
        return;
    if (hit.part == Part::thumb)
        drag_thumb(window, bar, hit, screen_point);
    else
        repeat_steps(window, bar, hit.part, screen_point);
    send_scroll(window, bar, SB_ENDSCROLL);
}

} // namespace kx::platform
