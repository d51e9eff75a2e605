// Relations between windows, lookups and enumerations.
#include "entry_points.h"
#include "kernel/task.h"
#include "user/hit_test.h"
#include "user/window_tree.h"

#include <win/rect.h>

#include <algorithm>

using namespace kx::platform;

namespace {

HWND sibling_at(const Window& w, std::ptrdiff_t offset) {
    Window* parent = parent_of(w);
    if (!parent)
        return HWND();
    auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), w.handle);
    std::ptrdiff_t index = (at - siblings.begin()) + offset;
    // An index past either end gives null, so the highest sibling has no previous one and the
    // lowest no next one.
    return index >= 0 && index < std::ptrdiff_t(siblings.size()) ? siblings[std::size_t(index)] : HWND();
}

// Calls back for each window still there; FALSE as soon as the callback answers FALSE.
BOOL enumerate(std::vector<HWND> windows, WNDENUMPROC callback, LPARAM lParam) {
    // The list is taken by value, because a callback may create, destroy or reorder windows while
    // it is walked. Destroyed windows are skipped and new ones are not visited; an empty list
    // gives TRUE.
    if (!callback)
        return FALSE;
    for (HWND h : windows)
        if (find_window(h) && !callback(h, lParam))
            return FALSE;
    return TRUE;
}

} // namespace

BOOL kx::api::IsChild(HWND parent, HWND window) {
    Window* p = find_window(parent);
    Window* w = find_window(window);
    // is_within also accepts the window itself, hence w != p. WS_CHILD is tested on the window
    // alone, not on the ancestors in between.
    return p && w && w != p && is_child_window(*w) && is_within(*w, *p);
}

HWND kx::api::GetWindow(HWND window, UINT relation) {
    Window* w = find_window(window);
    if (!w)
        return HWND();
    switch (relation) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
        Window* parent = parent_of(*w);
        // The desktop has no siblings and gives null. The test for an empty list protects front()
        // and back(), which are undefined on an empty vector.
        if (!parent || parent->children.empty())
            return HWND();
        return relation == GW_HWNDFIRST ? parent->children.front() : parent->children.back();
    }
    case GW_HWNDNEXT:
        return sibling_at(*w, 1);
    case GW_HWNDPREV:
        return sibling_at(*w, -1);
    case GW_OWNER:
        return w->owner;
    case GW_CHILD:
        return w->children.empty() ? HWND() : w->children.front();
    }
    return HWND();
}

HWND kx::api::GetNextWindow(HWND window, UINT direction) {
    return direction == GW_HWNDNEXT || direction == GW_HWNDPREV ? ::GetWindow(window, direction) : HWND();
}

HWND kx::api::GetTopWindow(HWND window) {
    // A null handle means the desktop, whose first child is the highest top-level window.
    return ::GetWindow(window ? window : GetDesktopWindow(), GW_CHILD);
}

HWND kx::api::WindowFromPoint(POINT point) {
    return window_under(point);
}

HWND kx::api::ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = find_window(parent);
    if (!p)
        return HWND();
    // The point is in the parent's client coordinates. PtInRect leaves out the right and bottom
    // edges, so a client area 100 wide accepts x from 0 to 99.
    RECT client = client_size_rect(*p);
    if (!::PtInRect(&client, point))
        return HWND();
    POINT origin = client_origin(*p);
    POINT on_screen{point.x + origin.x, point.y + origin.y};
    // Direct children are tried from the highest down, so the upper of two overlapping ones wins.
    // Hidden children count too, as WS_VISIBLE is not tested.
    for (HWND h : p->children)
        if (Window* child = find_window(h)) {
            RECT r = window_on_screen(*child);
            if (::PtInRect(&r, on_screen))
                return h;
        }
    return parent;
}

HWND kx::api::GetDlgItem(HWND dialog, int id) {
    Window* d = find_window(dialog);
    if (!d)
        return HWND();
    // The cast keeps the low 16 bits, so an id of -1 looks for 65535. Where children share an id,
    // the highest in z-order is returned.
    for (HWND h : d->children)
        if (Window* child = find_window(h); child && child->id == static_cast<WORD>(id))
            return h;
    return HWND();
}

int kx::api::GetDlgCtrlID(HWND window) {
    Window* w = find_window(window);
    // A result of 0 is ambiguous: an unknown handle, a window without WS_CHILD, or a child whose
    // id is 0.
    return w && is_child_window(*w) ? w->id : 0;
}

BOOL kx::api::EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
    return enumerate(window_manager().desktop().children, callback, lParam);
}

BOOL kx::api::EnumTaskWindows(HTASK task, WNDENUMPROC callback, LPARAM lParam) {
    std::vector<HWND> windows;
    // The matches are gathered before the first callback, so a task without windows gives TRUE
    // without calling back.
    for (HWND h : window_manager().desktop().children)
        if (Window* w = find_window(h); w && w->task && w->task->handle == task)
            windows.push_back(h);
    return enumerate(windows, callback, lParam);
}

BOOL kx::api::EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    Window* p = find_window(parent);
    if (!p)
        return FALSE;
    std::vector<HWND> windows = subtree(*p);
    // subtree puts the parent itself first, so the list is not empty and dropping its first entry
    // leaves the descendants at all depths.
    windows.erase(windows.begin());
    return enumerate(windows, callback, lParam);
}
