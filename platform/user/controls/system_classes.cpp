#include "user/controls/system_classes.h"

#include "kernel/session.h"
#include "user/controls/combo_box.h"
#include "user/controls/control_procedures.h"
#include "user/controls/control_states.h"
#include "user/controls/edit_control.h"
#include "user/controls/list_box.h"

namespace kx::platform {
namespace {

struct SystemClass {
    const char* name;
    WNDPROC procedure;
    UINT style;
    LPCSTR cursor;
};

const SystemClass system_classes[] = {
    {"EDIT", &edit_procedure, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM},
    {"LISTBOX", &list_box_procedure, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
    {"COMBOBOX", &combo_box_procedure, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
    {"COMBOLBOX", &combo_list_procedure, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
    {"SCROLLBAR", &scroll_bar_procedure, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
};

struct Registered {
    bool done = false;
};

} // namespace

void register_system_classes() {
    bool& done = session_local<Registered>().done;
    if (done)
        return;
    done = true;
    for (const SystemClass& c : system_classes) {
        WNDCLASS wc{};
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.procedure;
        wc.hCursor = LoadCursor(HINSTANCE(), c.cursor);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

void make_control_tables() {
    session_local<Registered>();
    session_local<ControlStates<edit::EditControl>>();
    session_local<ControlStates<list::ListBox>>();
    session_local<ControlStates<combo::ComboBox>>();
}

} // namespace kx::platform
