#include "user/window.h"

#include "kernel/names.h"
#include "kernel/session_state.h"

#include <algorithm>
#include <cctype>

namespace kx::platform {
namespace {

HINSTANCE module_of(HINSTANCE instance) {
    Module* module = module_registry().find_module(instance);
    return module ? module->handle : HINSTANCE();
}

constexpr ATOM first_class_atom = 0xC000;

} // namespace

WindowManager& window_manager() {
    return session().windows;
}
Window* find_window(HWND handle) {
    return handle ? session().windows.find(handle) : nullptr;
}

LRESULT call_window(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window.proc ? window.proc(window.handle, message, wParam, lParam) : 0;
}

ATOM WindowManager::register_class(const WNDCLASS& info) {
    if (!info.lpszClassName || !info.lpfnWndProc || info.cbClsExtra < 0 || info.cbWndExtra < 0)
        return 0;
    HINSTANCE module = module_of(info.hInstance);
    for (const auto& existing : classes_)
        if (same_name(existing->name, info.lpszClassName) && existing->module == module)
            return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->name = info.lpszClassName;
    cls->info = info;
    cls->info.lpszClassName = nullptr; // the copy in `name` serves
    cls->module = module;
    cls->extra.assign(static_cast<std::size_t>(info.cbClsExtra), 0);
    classes_.push_back(std::move(cls));
    return static_cast<ATOM>(first_class_atom + classes_.size() - 1);
}

WindowClass* WindowManager::find_class(LPCSTR name, HINSTANCE instance) {
    if (!name)
        return nullptr;
    HINSTANCE module = module_of(instance);
    WindowClass* global = nullptr;
    for (const auto& cls : classes_) {
        if (!same_name(cls->name, name))
            continue;
        if (cls->module == module)
            return cls.get();
        if (cls->info.style & CS_GLOBALCLASS)
            global = cls.get();
    }
    return global;
}

bool WindowManager::unregister_class(LPCSTR name, HINSTANCE instance) {
    WindowClass* cls = find_class(name, instance);
    if (!cls || cls->module != module_of(instance))
        return false;
    bool in_use = false;
    windows_.for_each([&](HWND, Window& w) { in_use = in_use || w.window_class == cls; });
    if (in_use)
        return false;
    std::erase_if(classes_, [&](const auto& c) { return c.get() == cls; });
    return true;
}

HWND WindowManager::create(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, RECT rect,
                           HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    WindowClass* cls = find_class(class_name, instance);
    Window* parent_window = parent ? find(parent) : nullptr;
    if (!cls || (parent && !parent_window) || ((style & WS_CHILD) && !parent_window))
        return HWND();

    auto window = std::make_unique<Window>();
    Window* w = window.get();
    w->window_class = cls;
    w->proc = cls->info.lpfnWndProc;
    w->instance = instance;
    w->task = &require_task();
    w->style = style;
    w->ex_style = ex_style;
    w->rect = rect;
    w->extra.assign(static_cast<std::size_t>(cls->info.cbWndExtra), 0);
    if (style & WS_CHILD) {
        w->parent = parent;
        w->id = menu.value();
    } else {
        w->owner = parent;
    }
    HWND added = windows_.add(std::move(window)); // a full table destroys the window it refuses
    if (!added)
        return HWND();
    w->handle = added;
    if (parent_window && (style & WS_CHILD))
        parent_window->children.insert(parent_window->children.begin(), w->handle);

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;
    HWND handle = w->handle;
    auto create_param = reinterpret_cast<LPARAM>(&cs);
    if (!call_window(*w, WM_NCCREATE, 0, create_param) || !find(handle)) {
        destroy(handle);
        return HWND();
    }
    if (call_window(*w, WM_CREATE, 0, create_param) == -1 || !find(handle)) {
        destroy(handle);
        return HWND();
    }
    call_window(*w, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(cs.cx), static_cast<WORD>(cs.cy)));
    call_window(*w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(cs.x), static_cast<WORD>(cs.y)));
    return find(handle) ? handle : HWND();
}

// WM_DESTROY goes to a window before its children, WM_NCDESTROY after them.
void WindowManager::destroy_tree(Window& window) {
    window.destroying = true;
    HWND handle = window.handle;
    call_window(window, WM_DESTROY, 0, 0);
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
    if (Window* w = find(handle)) {
        call_window(*w, WM_NCDESTROY, 0, 0);
        if (Window* parent = find(w->parent))
            std::erase(parent->children, handle);
        windows_.remove(handle);
    }
}

bool WindowManager::destroy(HWND handle) {
    Window* window = find(handle);
    if (!window || window->destroying)
        return false;
    // Owned windows go first.
    std::vector<HWND> owned;
    windows_.for_each([&](HWND h, Window& w) {
        if (w.owner == handle)
            owned.push_back(h);
    });
    for (HWND h : owned)
        destroy(h);
    if (Window* w = find(handle))
        destroy_tree(*w);
    return true;
}

void WindowManager::destroy_windows_of(const Task& task) {
    std::vector<HWND> top_level;
    windows_.for_each([&](HWND h, Window& w) {
        if (w.task == &task && !find(w.parent))
            top_level.push_back(h);
    });
    for (HWND h : top_level)
        destroy(h);
}

} // namespace kx::platform
