/*
 * Answers questions about the window tree and keeps the order of siblings. Windows refer to each
 * other by handle: upwards through parent, downwards through children, whose front is the highest
 * in z-order. Positions on the screen come from adding up client origins on the way to the root.
 * The linking functions take a window out of its parent's list before choosing its new index, and
 * for top-level windows they keep the topmost ones in front of the plain ones.
 */
#include "user/window_tree.h"

#include <algorithm>

namespace kx::platform {

bool is_desktop(const Window& window) {
    return !window.parent;
}

bool is_top_level(const Window& window) {
    Window* parent = parent_of(window);
    return parent && is_desktop(*parent);
}

bool is_child_window(const Window& window) {
    return window.style & WS_CHILD;
}

Window* parent_of(const Window& window) {
    return find_window(window.parent);
}

Window& top_level_of(Window& window) {
    Window* w = &window;
    while (Window* parent = parent_of(*w)) {
        if (is_desktop(*parent))
            break;
        w = parent;
    }
    return *w;
}

bool is_within(const Window& window, const Window& ancestor) {
    for (const Window* w = &window; w; w = parent_of(*w))
        if (w == &ancestor)
            return true;
    return false;
}

bool is_shown(const Window& window) {
    // The walk stops before the desktop, so the desktop's own WS_VISIBLE is not consulted.
    for (const Window* w = &window; w && !is_desktop(*w); w = parent_of(*w))
        if (!(w->style & WS_VISIBLE))
            return false;
    return true;
}

POINT client_origin(const Window& window) {
    POINT origin{window.client.left, window.client.top};
    // Each client rectangle is relative to the parent's client area: (4, 20) inside a parent whose
    // client area starts at (100, 50) on the screen gives (104, 70).
    for (const Window* p = parent_of(window); p; p = parent_of(*p)) {
        origin.x += p->client.left;
        origin.y += p->client.top;
    }
    return origin;
}

RECT window_on_screen(const Window& window) {
    Window* parent = parent_of(window);
    POINT base = parent ? client_origin(*parent) : POINT{0, 0};
    return rect_offset(window.rect, base.x, base.y);
}

RECT client_on_screen(const Window& window) {
    Window* parent = parent_of(window);
    POINT base = parent ? client_origin(*parent) : POINT{0, 0};
    return rect_offset(window.client, base.x, base.y);
}

RECT client_size_rect(const Window& window) {
    return RECT{0, 0, std::max(0, window.client.right - window.client.left),
                std::max(0, window.client.bottom - window.client.top)};
}

namespace {

bool is_topmost(HWND handle) {
    Window* w = find_window(handle);
    return w && (w->ex_style & WS_EX_TOPMOST);
}

// Where the band of the window's kind begins and ends among its siblings.
std::pair<std::size_t, std::size_t> band_of(const Window& window, const std::vector<HWND>& siblings) {
    if (!is_top_level(window))
        return {0, siblings.size()};
    // Relies on topmost windows coming first. For two topmost siblings and one plain, split is 2:
    // the topmost band is {0, 2} and the plain one {2, 3}. The window itself must be out of the
    // list, since its style may have changed already.
    auto first_plain = std::find_if(siblings.begin(), siblings.end(), [](HWND h) { return !is_topmost(h); });
    std::size_t split = std::size_t(first_plain - siblings.begin());
    if (window.ex_style & WS_EX_TOPMOST)
        return {0, split};
    return {split, siblings.size()};
}

} // namespace

void unlink(Window& window) {
    if (Window* parent = parent_of(window))
        std::erase(parent->children, window.handle);
}

void link(Window& window, ZPlace place) {
    Window* parent = parent_of(window);
    if (!parent)
        return;
    auto& siblings = parent->children;
    // Erasing first lets the same call place a new window or move a linked one without a duplicate
    // entry.
    std::erase(siblings, window.handle);
    auto [first, end] = band_of(window, siblings);
    siblings.insert(siblings.begin() + std::ptrdiff_t(place == ZPlace::top ? first : end), window.handle);
}

void link_after(Window& window, HWND previous_sibling) {
    Window* parent = parent_of(window);
    if (!parent)
        return;
    auto& siblings = parent->children;
    std::erase(siblings, window.handle);
    auto [first, end] = band_of(window, siblings);
    auto at = std::find(siblings.begin(), siblings.end(), previous_sibling);
    // An unknown sibling, or the window itself, is not found and means the top of the band. The
    // clamp keeps the bands apart: a plain window put after the first of two topmost ones gets
    // index 1, raised to 2.
    std::size_t index = at == siblings.end() ? first : std::size_t(at - siblings.begin()) + 1;
    siblings.insert(siblings.begin() + std::ptrdiff_t(std::clamp(index, first, end)), window.handle);
}

void raise_owned_above(Window& owner) {
    // Re-inserted from the highest down, each just above the owner, so they keep their order.
    for (HWND h : owned_by(owner)) {
        Window* w = find_window(h);
        Window* parent = w ? parent_of(*w) : nullptr;
        // owned_by lists children of the desktop, so nothing moves when the owner is not
        // top-level.
        if (!parent || parent != parent_of(owner))
            continue;
        auto& siblings = parent->children;
        std::erase(siblings, w->handle);
        auto at = std::find(siblings.begin(), siblings.end(), owner.handle);
        auto [first, end] = band_of(*w, siblings);
        // The index is looked up after the erase, which may have shifted the owner. In {owner, X,
        // A} with A owned, the owner is at 0 and the result is {A, owner, X}. The band takes
        // precedence over the place above the owner.
        std::size_t index = std::clamp(std::size_t(at - siblings.begin()), first, end);
        siblings.insert(siblings.begin() + std::ptrdiff_t(index), w->handle);
    }
}

namespace {

void append_subtree(const Window& window, std::vector<HWND>& out) {
    out.push_back(window.handle);
    for (HWND h : window.children)
        if (Window* child = find_window(h))
            append_subtree(*child, out);
}

} // namespace

std::vector<HWND> subtree(const Window& window) {
    std::vector<HWND> result;
    append_subtree(window, result);
    return result;
}

std::vector<HWND> owned_by(const Window& owner) {
    std::vector<HWND> result;
    Window& desktop = window_manager().desktop();
    std::vector<HWND> owners{owner.handle};
    // An index is used because owners grows during the loop, which would invalidate iterators.
    // Skipping windows already in result makes the loop end even if owners form a circle.
    for (std::size_t i = 0; i < owners.size(); ++i)
        for (HWND h : desktop.children) {
            Window* w = find_window(h);
            if (w && w->owner == owners[i] && std::find(result.begin(), result.end(), h) == result.end()) {
                result.push_back(h);
                owners.push_back(h);
            }
        }
    // In z-order
    std::vector<HWND> ordered;
    // The search finds windows owner by owner, so a second pass restores the order: for {C, B,
    // owner}, where B owns C, it finds B, C and returns C, B.
    for (HWND h : desktop.children)
        if (std::find(result.begin(), result.end(), h) != result.end())
            ordered.push_back(h);
    return ordered;
}

} // namespace kx::platform
