// The classes of a session: registration and lookup by name and module.
#include "kernel/names.h"
#include "kernel/session_state.h"
#include "user/controls/system_classes.h"
#include "user/window.h"

#include <algorithm>

namespace kx::platform {
namespace {

HINSTANCE module_of(HINSTANCE instance) {
    Module* module = module_registry().find_module(instance);
    return module ? module->handle : HINSTANCE();
}

constexpr ATOM first_class_atom = 0xC000;

} // namespace

ATOM WindowManager::register_class(const WNDCLASS& info) {
    // Negative extra sizes must stop here, since they are later cast to size_t, where -1 would ask
    // for an enormous buffer.
    if (!info.lpszClassName || !info.lpfnWndProc || info.cbClsExtra < 0 || info.cbWndExtra < 0)
        return 0;
    HINSTANCE module = module_of(info.hInstance);
    // A name is unique within a module, not within the session, so two modules can each register a
    // class of the same name.
    for (const auto& existing : classes_)
        if (same_name(existing->name, info.lpszClassName) && existing->module == module)
            return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->name = info.lpszClassName;
    cls->info = info;
    cls->info.lpszClassName = nullptr; // the copy in `name` serves
    if (info.lpszMenuName && !IS_INTRESOURCE(info.lpszMenuName)) {
        cls->menu_name = info.lpszMenuName;
        // Points at the string inside the heap-allocated class, which does not move when classes_
        // grows. A resource number is left as it came.
        cls->info.lpszMenuName = cls->menu_name.c_str();
    }
    cls->module = module;
    cls->extra.assign(static_cast<std::size_t>(info.cbClsExtra), 0);
    classes_.push_back(std::move(cls));
    return static_cast<ATOM>(first_class_atom + classes_.size() - 1);
}

// The instance's own class first, then a global class of another program or library, then
// USER's class of that name.
WindowClass* WindowManager::find_class(LPCSTR name, HINSTANCE instance) {
    if (!name)
        return nullptr;
    // Done before the loop starts, because anything it adds to classes_ would otherwise be missed
    // or upset the iteration.
    register_system_classes();
    HINSTANCE module = module_of(instance);
    WindowClass* global = nullptr;
    WindowClass* system = nullptr;
    for (const auto& cls : classes_) {
        if (!same_name(cls->name, name))
            continue;
        // A match in the caller's own module ends the search at once. Global matches are just
        // remembered, so the one registered last wins within its group.
        if (cls->module == module)
            return cls.get();
        if (cls->info.style & CS_GLOBALCLASS)
            (is_system_module(cls->module) ? system : global) = cls.get();
    }
    return global ? global : system;
}

bool WindowManager::unregister_class(LPCSTR name, HINSTANCE instance) {
    WindowClass* cls = find_class(name, instance);
    // find_class may have fallen back to a global class of another module, which this caller may
    // not remove.
    if (!cls || cls->module != module_of(instance))
        return false;
    bool in_use = false;
    // Windows hold a plain pointer to their class, so erasing one still in use would leave that
    // pointer dangling.
    windows_.for_each([&](HWND, Window& w) { in_use = in_use || w.window_class == cls; });
    if (in_use)
        return false;
    std::erase_if(classes_, [&](const auto& c) { return c.get() == cls; });
    return true;
}

} // namespace kx::platform
