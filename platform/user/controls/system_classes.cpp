#include "user/controls/system_classes.h"

#include "kernel/module.h"
#include "kernel/session.h"
#include "user/controls/button.h"
#include "user/controls/static_control.h"
#include "user/dialogs/dialog_class.h"
#include "user/icon_stock.h"

#include <windows.h>

namespace kx::platform {
namespace {

struct SystemClass {
    const char* name;
    WNDPROC procedure;
    UINT style;
    int window_extra;
};

// One line per class.
constexpr SystemClass system_classes[] = {
    {"Button", &button_procedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, button_extra_bytes},
    {"Static", &static_procedure, CS_HREDRAW | CS_VREDRAW, static_extra_bytes},
    {dialog_class_name, &DefDlgProc, CS_SAVEBITS, DLGWINDOWEXTRA},
};

struct Registration {
    bool done = false;
    HINSTANCE module;
};

} // namespace

void register_system_classes() {
    Registration& registration = session_local<Registration>();
    if (registration.done)
        return;
    registration.done = true;
    HINSTANCE user = stock_instance();
    if (Module* module = module_registry().find_module(user))
        registration.module = module->handle;
    for (const SystemClass& c : system_classes) {
        WNDCLASS wc{};
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.procedure;
        wc.cbWndExtra = c.window_extra;
        wc.hInstance = user;
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

bool is_system_module(HINSTANCE module) {
    Registration& registration = session_local<Registration>();
    return module && module == registration.module;
}

} // namespace kx::platform
