// The ranges and positions of scroll bars: a window's own two, and that of a scroll bar control.
#include "entry_points.h"
#include "user/paint_regions.h"
#include "user/window_pos.h"

#include <win/controls.h>

#include <algorithm>

using namespace kx::platform;

namespace {

DWORD style_bit(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

ScrollBarState* state_of(HWND window, int bar) {
    Window* w = find_window(window);
    // The check on `bar` guards the array index: SB_BOTH lies above SB_CTL and gives null, as does
    // an unknown window.
    return w && bar >= SB_HORZ && bar <= SB_CTL ? &w->scroll_bars[bar] : nullptr;
}

void redraw(HWND window, int bar) {
    Window* w = find_window(window);
    if (!w)
        return;
    // A control is redrawn through its client area. A frame bar is only marked here, to be drawn
    // with the frame later.
    if (bar == SB_CTL) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    w->frame_pending = true;
}

// Adds or takes away the bars' style bits; the frame and client area follow.
void set_shown(HWND window, DWORD bits, bool show) {
    Window* w = find_window(window);
    if (!w)
        return;
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    // Without a change of style there is no frame to work out again, so set_window_pos is skipped.
    if (style == w->style)
        return;
    w->style = style;
    set_window_pos(*w, HWND(), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

int kx::api::SetScrollPos(HWND window, int bar, int pos, BOOL redraw_now) {
    ScrollBarState* state = state_of(window, bar);
    if (!state)
        return 0;
    int previous = state->pos;
    // The range may run backwards, and std::clamp needs its lower bound first. With a range of 100
    // to 0, a position of 150 becomes 100.
    state->pos = std::clamp(pos, std::min(state->min, state->max), std::max(state->min, state->max));
    if (redraw_now)
        redraw(window, bar);
    // The position before the call; 0 also stands for an unknown window or bar.
    return previous;
}

int kx::api::GetScrollPos(HWND window, int bar) {
    ScrollBarState* state = state_of(window, bar);
    return state ? state->pos : 0;
}

void kx::api::SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw_now) {
    ScrollBarState* state = state_of(window, bar);
    if (!state)
        return;
    state->min = minPos;
    state->max = maxPos;
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    state->pos = std::clamp(state->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    // Only frame bars have a style bit to set; a control keeps its visibility when its range is
    // empty.
    if (bar != SB_CTL)
        set_shown(window, style_bit(bar), minPos != maxPos); // an empty range hides the bar
    if (redraw_now)
        redraw(window, bar);
}

void kx::api::GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos) {
    ScrollBarState* state = state_of(window, bar);
    // Either pointer may be null, and an unknown window or bar yields zeros.
    if (minPos)
        *minPos = state ? state->min : 0;
    if (maxPos)
        *maxPos = state ? state->max : 0;
}

void kx::api::ShowScrollBar(HWND window, int bar, BOOL show) {
    switch (bar) {
    case SB_HORZ:
    case SB_VERT:
        set_shown(window, style_bit(bar), show);
        break;
    case SB_BOTH:
        set_shown(window, WS_HSCROLL | WS_VSCROLL, show);
        break;
    case SB_CTL:
        ::ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        break;
    }
}

BOOL kx::api::EnableScrollBar(HWND window, UINT bars, UINT arrows) {
    Window* w = find_window(window);
    // `bars` is unsigned, so a negative argument arrives as a large number and is refused here
    // too.
    if (!w || bars > SB_BOTH)
        return FALSE;
    bool changed = false;
    for (int bar : {SB_HORZ, SB_VERT, SB_CTL}) {
        // SB_BOTH means the two frame bars and leaves the control's state alone.
        bool chosen = bars == SB_BOTH ? bar != SB_CTL : bar == int(bars);
        // Only the two arrow bits are compared and stored. A bar that already has them is not
        // redrawn and does not count towards the TRUE result.
        if (!chosen || w->scroll_bars[bar].disabled_arrows == (arrows & ESB_DISABLE_BOTH))
            continue;
        w->scroll_bars[bar].disabled_arrows = arrows & ESB_DISABLE_BOTH;
        changed = true;
        redraw(window, bar);
    }
    return changed;
}
