/*
 * Computes visible areas by starting from a window's rectangle and cutting away what hides it.
 * visible_region climbs from the window to the desktop, at each level clipping to the parent's
 * client area and removing the siblings in front. Hidden windows give an empty region.
 */
#include "user/visible_region.h"

#include "user/window_tree.h"

namespace kx::platform {
namespace {

void subtract(Region& region, const RECT& rect) {
    region = Region::combine(region, Region(rect), RGN_DIFF);
}

// Direct children are enough, as deeper windows are clipped to their parent's client area.
void subtract_visible_children(Region& region, const Window& window) {
    for (HWND h : window.children)
        if (Window* child = find_window(h); child && (child->style & WS_VISIBLE))
            subtract(region, window_on_screen(*child));
}

bool clipped_by_siblings(const Window& window) {
    return is_top_level(window) || (window.style & WS_CLIPSIBLINGS);
}

} // namespace

Region visible_region(const Window& window, WindowArea area, bool clip_children) {
    if (!is_shown(window))
        return Region();
    Region region(area == WindowArea::client ? client_on_screen(window) : window_on_screen(window));
    if (clip_children)
        subtract_visible_children(region, window);
    // The parents must lead up to the desktop. For the desktop itself the loop does not run.
    for (const Window* w = &window; !is_desktop(*w);) {
        Window* parent = parent_of(*w);
        region = region.intersected(client_on_screen(*parent));
        // Judged anew at each level, so a sibling covering an ancestor hides this window too.
        if (clipped_by_siblings(*w))
            for (HWND h : parent->children) {
                // Children are listed front to back: for B in A, B, C only A is removed.
                if (h == w->handle)
                    break;
                if (Window* sibling = find_window(h); sibling && (sibling->style & WS_VISIBLE))
                    subtract(region, window_on_screen(*sibling));
            }
        w = parent;
    }
    return region;
}

Region own_pixels(const Window& window) {
    return visible_region(window, WindowArea::whole, true);
}

} // namespace kx::platform
