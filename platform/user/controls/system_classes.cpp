/*
 * Registers the built-in control and dialog classes once per session from one table, and answers
 * whether a module is the one that owns them. Both answers rest on a Registration record kept per
 * session, so is_system_module can say yes only after register_system_classes has run in that
 * session.
 */
#include "user/controls/system_classes.h"

#include "kernel/module.h"
#include "kernel/session.h"
#include "user/controls/button.h"
#include "user/controls/combo_box.h"
#include "user/controls/control_procedures.h"
#include "user/controls/control_states.h"
#include "user/controls/edit_control.h"
#include "user/controls/list_box.h"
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
    // Bytes added to each window for its procedure's own words; a procedure must not read or write
    // past them.
    int window_extra;
    LPCSTR cursor;
};

// One line per class.
const SystemClass system_classes[] = {
    {"Button", &button_procedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, button_extra_bytes, IDC_ARROW},
    {"Static", &static_procedure, CS_HREDRAW | CS_VREDRAW, static_extra_bytes, IDC_ARROW},
    {"Edit", &edit_procedure, CS_DBLCLKS | CS_PARENTDC, 0, IDC_IBEAM},
    {"ListBox", &list_box_procedure, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
    {"ComboBox", &combo_box_procedure, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
    {"ComboLBox", &combo_list_procedure, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW},
    {"ScrollBar", &scroll_bar_procedure, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
    {dialog_class_name, &DefDlgProc, CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW},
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
    // Set before the loop, so a call that comes back here while the classes are being registered
    // returns at once.
    registration.done = true;
    HINSTANCE user = stock_instance();
    // The registry's handle is kept because is_system_module is asked with the module of a
    // window's class.
    if (Module* module = module_registry().find_module(user))
        registration.module = module->handle;
    for (const SystemClass& c : system_classes) {
        WNDCLASS wc{};
        // CS_GLOBALCLASS lets every module create windows of these classes, not only the one that
        // registers them.
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.procedure;
        wc.cbWndExtra = c.window_extra;
        wc.hInstance = user;
        wc.hCursor = LoadCursor(HINSTANCE(), c.cursor);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

bool is_system_module(HINSTANCE module) {
    Registration& registration = session_local<Registration>();
    // A null module is refused first, so it cannot match a record that has no module yet.
    return module && module == registration.module;
}

void make_control_tables() {
    // The results are dropped: the calls are made only so that the tables exist.
    session_local<Registration>();
    session_local<ControlStates<edit::EditControl>>();
    session_local<ControlStates<list::ListBox>>();
    session_local<ControlStates<combo::ComboBox>>();
}

} // namespace kx::platform
