/*
 * Keeps the record of what has to be painted again: an update region in client coordinates, an
 * erase flag and a frame flag in each Window. Functions here only set or clear these marks, except
 * for the desktop, which is painted at once; the messages are sent elsewhere. ExposureCheck is
 * built before windows change, and its repaint_changes is called after, so that it can compare the
 * two states.
 */
#include "user/paint_regions.h"

#include "user/desktop.h"
#include "user/visible_region.h"
#include "user/window_dcs.h"
#include "user/window_tree.h"

#include <algorithm>

namespace kx::platform {

void invalidate_client(Window& window, const Region& part, bool erase) {
    if (!is_shown(window) || is_desktop(window))
        return;
    Region inside = part.intersected(client_size_rect(window));
    if (inside.empty())
        return;
    window.update = Region::combine(window.update, inside, RGN_OR);
    // A request to erase sticks: a later call without it does not cancel it.
    window.erase_pending = window.erase_pending || erase;
    if (clips_children(window))
        return;
    for (HWND h : window.children) {
        Window* child = find_window(h);
        if (!child || !(child->style & WS_VISIBLE))
            continue;
        // The child's rectangles in the parent's client coordinates, then in its own.
        Region over_child = inside.intersected(child->rect);
        if (over_child.empty())
            continue;
        child->frame_pending = true;
        // The child's client origin is taken off, and the recursive call cuts the rest. If a child
        // spans 50 to 150 with its client from 54, a parent part of 40 to 60 becomes 50 to 60,
        // then -4 to 6, and finally 0 to 6.
        over_child.offset(-child->client.left, -child->client.top);
        invalidate_client(*child, over_child, erase);
    }
}

void invalidate_on_screen(Window& window, const Region& screen_part) {
    if (is_desktop(window)) {
        paint_desktop(screen_part);
        return;
    }
    if (screen_part.empty())
        return;
    RECT client = client_on_screen(window);
    Region in_client = screen_part.intersected(client);
    // Whatever lies outside the client area belongs to the frame, which is marked as a whole and
    // not by region.
    if (!Region::combine(screen_part, in_client, RGN_DIFF).empty())
        window.frame_pending = true;
    if (in_client.empty())
        return;
    in_client.offset(-client.left, -client.top);
    Region inside = in_client.intersected(client_size_rect(window));
    window.update = Region::combine(window.update, inside, RGN_OR);
    window.erase_pending = true;
}

void invalidate_all(Window& window) {
    if (!is_shown(window))
        return;
    window.frame_pending = true;
    window.update = Region(client_size_rect(window));
    window.erase_pending = true;
}

void validate_client(Window& window, const Region& part) {
    window.update = Region::combine(window.update, part, RGN_DIFF);
    // With nothing left to paint there is nothing to erase; a pending frame is not affected.
    if (window.update.empty())
        window.erase_pending = false;
}

bool needs_paint(const Window& window) {
    return (!window.update.empty() || window.frame_pending) && is_shown(window);
}

ExposureCheck::ExposureCheck() {
    // Hidden windows get no entry, so one shown later is recognised as new and repainted in full.
    window_manager().for_each([&](HWND h, Window& w) {
        if (is_shown(w))
            before_.emplace(h.value(), own_pixels(w));
    });
}

void ExposureCheck::repaint_changes(const std::vector<HWND>& moved) {
    std::vector<HWND> moved_windows;
    for (HWND h : moved)
        if (Window* w = find_window(h))
            for (HWND inside : subtree(*w))
                moved_windows.push_back(inside);
    for (HWND h : subtree(window_manager().desktop())) {
        Window* w = find_window(h);
        if (!w || !is_shown(*w))
            continue;
        Region now = own_pixels(*w);
        auto old = before_.find(h.value());
        bool moved_here = std::find(moved_windows.begin(), moved_windows.end(), h) != moved_windows.end();
        if (moved_here || old == before_.end())
            invalidate_on_screen(*w, now);
        else
            invalidate_on_screen(*w, Region::combine(now, old->second, RGN_DIFF));
    }
    // DCs already handed out still have the old origin and area, so they are refreshed after the
    // change.
    refresh_window_dcs();
}

void refresh_window_dcs() {
    window_manager().for_each([](HWND, Window& w) {
        for (const WindowDc& dc : w.dcs)
            refresh_dc(w, dc);
    });
}

} // namespace kx::platform
