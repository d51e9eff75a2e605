/*
 * Creates and destroys the windows of a session. WindowManager::create finds the class and parent,
 * builds and links a Window, then takes it through its creation messages before showing it.
 * WindowManager::destroy hides a window, destroys the windows it owns and then its tree, where
 * discard sends the last message and frees what is left. Window procedures run in the middle of
 * both paths and may destroy the window being worked on, so the code keeps the HWND and looks the
 * Window up again after a message instead of trusting an old pointer.
 */
#include "user/window.h"

#include "kernel/atom_table.h"
#include "kernel/session_state.h"
#include "user/caret.h"
#include "user/clipboard_hooks.h"
#include "user/input_state.h"
#include "user/menu_bar.h"
#include "user/timers.h"
#include "user/non_client.h"
#include "user/window_dcs.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

#include <algorithm>

namespace kx::platform {
namespace {

LRESULT desktop_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Overlapped windows always have a caption and clip their siblings.
DWORD effective_style(DWORD style) {
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    // The new window starts hidden and in its normal size, whatever was asked for.
    // apply_initial_state later reads these bits from the requested style and brings them about
    // through ShowWindow.
    return style & ~DWORD(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
}

bool sends_min_max_at_creation(DWORD style) {
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

// WM_PARENTNOTIFY climbs from a child to each ancestor while the windows are children that do
// not refuse it.
void notify_parents(HWND child, UINT event) {
    Window* w = find_window(child);
    if (!w)
        return;
    // Built once, before the climb, so that ancestors further up also get the handle and id of the
    // original child and not those of the window just below them.
    LPARAM lParam = MAKELPARAM(child.value(), w->id);
    while (w && is_child_window(*w) && !(w->ex_style & WS_EX_NOPARENTNOTIFY)) {
        HWND parent = w->parent;
        SendMessage(parent, WM_PARENTNOTIFY, event, lParam);
        w = find_window(parent);
    }
}

void apply_initial_state(HWND handle, DWORD requested_style) {
    if (requested_style & WS_MINIMIZE)
        ShowWindow(handle, SW_SHOWMINNOACTIVE);
    else if (requested_style & WS_MAXIMIZE)
        ShowWindow(handle, SW_SHOWMAXIMIZED);
    // The ShowWindow call above can run window procedures, so the window may be gone by now.
    if (find_window(handle) && (requested_style & WS_VISIBLE))
        ShowWindow(handle, SW_SHOW);
}

} // namespace

WindowManager& window_manager() {
    return session_local<WindowManager>();
}
Window* find_window(HWND handle) {
    return handle ? window_manager().find(handle) : nullptr;
}

LRESULT call_window(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window.proc ? window.proc(window.handle, message, wParam, lParam) : 0;
}

// The first call builds the desktop and later calls find it by handle. Its client area equals its
// rectangle and starts at 0,0, so the parent coordinates of a top-level window are screen
// coordinates. Its task stays null.
Window& WindowManager::desktop() {
    if (Window* existing = find(desktop_))
        return *existing;
    auto cls = std::make_unique<WindowClass>();
    cls->name = "#32769";
    cls->info.style = CS_GLOBALCLASS;
    cls->info.lpfnWndProc = &desktop_procedure;
    auto window = std::make_unique<Window>();
    const auto& options = session_options();
    window->window_class = cls.get();
    window->proc = &desktop_procedure;
    window->style = WS_VISIBLE | WS_CLIPCHILDREN;
    window->rect = window->client = window->normal_rect =
        RECT{0, 0, options.screen_width, options.screen_height};
    classes_.push_back(std::move(cls));
    desktop_ = windows_.add(std::move(window));
    Window& desktop = *find(desktop_);
    desktop.handle = desktop_;
    return desktop;
}

Window* WindowManager::make_window(const CREATESTRUCT& request, WindowClass& cls, Window* parent) {
    auto window = std::make_unique<Window>();
    Window* w = window.get();
    w->window_class = &cls;
    w->proc = cls.info.lpfnWndProc;
    w->instance = request.hInstance;
    w->task = &require_task();
    w->style = effective_style(static_cast<DWORD>(request.style));
    w->ex_style = request.dwExStyle;
    w->extra.assign(static_cast<std::size_t>(cls.info.cbWndExtra), 0);
    if (w->style & WS_CHILD) {
        w->parent = parent->handle;
        w->id = request.hMenu.value();
    } else {
        w->parent = desktop().handle;
        // A window given a child as its parent is owned by that child's top-level ancestor, not by
        // the child itself.
        if (parent)
            w->owner = top_level_of(*parent).handle;
        w->menu = menu_for_new_window(cls, request.hMenu);
    }
    w->rect = w->normal_rect = RECT{request.x, request.y, request.x + request.cx, request.y + request.cy};
    // A first value worked out from the styles alone; create replaces it with the result of
    // calculate_client once WM_NCCREATE has been accepted.
    w->client = client_of(w->rect, w->style, w->ex_style, has_menu_bar(*w) ? GetSystemMetrics(SM_CYMENU) : 0);
    w->handle = windows_.add(std::move(window));
    if (!w->handle)
        return nullptr;
    // A new child goes below its siblings, so the child created first stays on top, while a new
    // top-level window starts above the others.
    link(*w, (w->style & WS_CHILD) ? ZPlace::bottom : ZPlace::top);
    return w;
}

HWND WindowManager::create(const CREATESTRUCT& request) {
    WindowClass* cls = find_class(request.lpszClass, request.hInstance);
    Window* parent = request.hwndParent ? find(request.hwndParent) : nullptr;
    if (!cls || (request.hwndParent && !parent) || ((request.style & WS_CHILD) && !parent))
        return HWND();
    Window* w = make_window(request, *cls, parent);
    if (!w)
        return HWND();
    HWND handle = w->handle;
    // WM_NCCREATE and WM_CREATE get this one copy, so both see the size after the tracking limits,
    // and a change made to it during the first message is still there in the second.
    CREATESTRUCT cs = request;
    auto create_param = reinterpret_cast<LPARAM>(&cs);
    // Also refreshes w, so after a false result w is valid again. Code that runs a window
    // procedure must ask this before it uses w.
    auto gone = [&] { return !(w = find(handle)); };

    if (sends_min_max_at_creation(w->style)) {
        RECT limited = clamp_to_tracking(min_max_info(*w), w->rect);
        if (gone())
            return HWND();
        w->rect = w->normal_rect = limited;
        cs.cx = limited.right - limited.left;
        cs.cy = limited.bottom - limited.top;
    }
    if (!call_window(*w, WM_NCCREATE, 0, create_param) || gone()) {
        // Does nothing if the procedure has already destroyed the window, so a refusal and a
        // vanished window can share this path.
        discard(handle);
        return HWND();
    }
    RECT client = calculate_client(*w, w->rect);
    if (gone())
        return HWND();
    w->client = client;
    if (call_window(*w, WM_CREATE, 0, create_param) == -1 || gone()) {
        discard(handle);
        return HWND();
    }
    RECT size = client_size_rect(*w);
    call_window(*w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.right), WORD(size.bottom)));
    if (gone())
        return HWND();
    call_window(*w, WM_MOVE, 0, MAKELPARAM(WORD(w->client.left), WORD(w->client.top)));
    if (gone())
        return HWND();
    notify_parents(handle, WM_CREATE);
    apply_initial_state(handle, static_cast<DWORD>(request.style));
    return find(handle) ? handle : HWND();
}

// WM_DESTROY goes to a window before its children, WM_NCDESTROY after them.
void WindowManager::destroy_tree(Window& window) {
    // Set before the first message, so that a DestroyWindow call for this window from its own
    // WM_DESTROY handler is turned down by destroy.
    window.destroying = true;
    HWND handle = window.handle;
    clipboard_window_destroying(handle);
    SendMessage(handle, WM_DESTROY, 0, 0);
    // The window and its child list are looked up afresh on each pass because the child's messages
    // can change both. A front entry that is stale or already being destroyed is dropped, so the
    // loop moves on.
    for (;;) {
        Window* w = find(handle);
        if (!w || w->children.empty())
            break;
        Window* child = find(w->children.front());
        if (!child || child->destroying) {
            w->children.erase(w->children.begin());
            continue;
        }
        destroy_tree(*child);
    }
    discard(handle);
}

// A window that failed to be created, or whose children are gone: WM_NCDESTROY is its last message.
void WindowManager::discard(HWND handle) {
    Window* w = find(handle);
    if (!w)
        return;
    w->destroying = true;
    // Walks a copy, since destroying a child unlinks it from the list. Children are still here
    // when creation failed after WM_NCCREATE or WM_CREATE had made some.
    for (HWND child : std::vector<HWND>(w->children))
        if (Window* c = find(child); c && !c->destroying)
            destroy_tree(*c);
    if (!(w = find(handle)))
        return;
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    if ((w = find(handle))) {
        release_all_dcs(*w);
        unlink(*w);
        for (const WindowProperty& property : w->properties) // left by their owner
            if (property.counted)
                release_atom(property.atom);
    }
    forget_input_window(handle);
    forget_caret_window(handle);
    kill_window_timers(handle);
    if ((w = find(handle)))
        destroy_window_menus(*w);
    // Last, because the WM_NCDESTROY handler and the clean-up above still need the handle to find
    // the window.
    windows_.remove(handle);
}

bool WindowManager::destroy(HWND handle) {
    Window* window = find(handle);
    if (!window || window->destroying || is_desktop(*window))
        return false;
    notify_parents(handle, WM_DESTROY);
    if ((window = find(handle)) && (window->style & WS_VISIBLE))
        set_window_pos(*window, HWND(), 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Owned windows go first.
    if ((window = find(handle)))
        for (HWND h : owned_by(*window))
            if (Window* owned = find(h); owned && owned->owner == handle)
                destroy(h);
    if (Window* w = find(handle))
        destroy_tree(*w);
    return true;
}

void WindowManager::destroy_windows_of(const Task& task) {
    std::vector<HWND> roots;
    windows_.for_each([&](HWND h, Window& w) {
        Window* parent = find(w.parent);
        // A child whose parent belongs to the same task goes with that parent, so only the tops of
        // the task's trees are collected. A top-level window qualifies because the desktop has no
        // task.
        if (w.task == &task && (!parent || parent->task != &task))
            roots.push_back(h);
    });
    // The former value is put back afterwards, so a nested call leaves is_ending true for the
    // outer task.
    const Task* outer = std::exchange(ending_, &task);
    for (HWND h : roots)
        destroy(h);
    ending_ = outer;
}

} // namespace kx::platform
