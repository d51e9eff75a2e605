// The BWCC module: loading it registers its classes as global classes of the module, unloading it
// takes them away again.
#include "bwcc/bor_look.h"

#include "kernel/session.h"
#include "user/controls/button.h"

#include <bwcc.h>
#include <kxhost.h>

namespace kx::platform {
namespace {

// One row per window class; LibMain fills a WNDCLASS from it and WEP uses the name again.
struct BwccClass {
    const char* name;
    WNDPROC procedure;
    UINT style;
    int extra_bytes;
};

// Registration and removal both walk this table, so a new class needs only a row here. The extra
// bytes must cover what the procedure keeps in its window: DLGWINDOWEXTRA for DefDlgProc, one word
// for the shade's font.
constexpr BwccClass classes[] = {
    {BORDLGCLASS, &bor_dialog_procedure, CS_SAVEBITS, DLGWINDOWEXTRA},
    {BUTTON_CLASS, &bor_button_procedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, button_extra_bytes},
    {CHECK_CLASS, &bor_check_procedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, button_extra_bytes},
    {RADIO_CLASS, &bor_radio_procedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, button_extra_bytes},
    {SHADE_CLASS, &bor_shade_procedure, CS_HREDRAW | CS_VREDRAW, 2},
};

// The library's data: its instance in the session, for the classes it registered.
struct BwccData {
    HINSTANCE instance;
};

int PASCAL LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    // Stored before anything is registered, because WEP is not given the instance and has to find
    // it here.
    session_local<BwccData>().instance = instance;
    for (const BwccClass& c : classes) {
        // Zeroed, so the classes have no background brush, and erasing is left to their
        // procedures.
        WNDCLASS wc{};
        // CS_GLOBALCLASS lets other modules create windows of these classes without naming this
        // instance.
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.procedure;
        wc.cbWndExtra = c.extra_bytes;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        wc.lpszClassName = c.name;
        // Returning 0 tells the loader that initialisation failed.
        if (!RegisterClass(&wc))
            return 0;
    }
    return 1;
}

int PASCAL WEP(int) {
    // A class is found by its name together with the instance that registered it, so this must be
    // the one LibMain saved.
    HINSTANCE instance = session_local<BwccData>().instance;
    for (const BwccClass& c : classes)
        UnregisterClass(c.name, instance);
    return 1;
}

FARPROC proc(auto function) {
    return reinterpret_cast<FARPROC>(function);
}

// Constructed during static initialisation, before any code here is called. LibMain and WEP are
// handed over as the functions to run at loading and unloading.
const kxhost::ImageRegistration image{kxhost::ModuleImage{
    .name = "BWCC",
    .kind = kxhost::ModuleKind::library,
    .lib_main = &LibMain,
    .wep = &WEP,
    .exports = {{0, "BWCCGETVERSION", proc(&BWCCGetVersion)}, {0, "BWCCDEFDLGPROC", proc(&BWCCDefDlgProc)}},
}};

} // namespace
} // namespace kx::platform

WORD BWCCGetVersion() {
    return 0x0200;
}
