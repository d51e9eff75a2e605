// The ZELCTL module: its entry routine, unload and exports by name and ordinal.
#include "setup/classes.h"
#include "setup/defaults.h"
#include "setup/library_state.h"

#include <kx/zelctl/cpexports.h>

#include <kxhost.h>

namespace zel {
namespace {

LibraryState state;

// The library's data segment is never locked here, so start has nothing to unlock.
int PASCAL LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    state = LibraryState{};
    state.instance = instance;
    register_classes(instance);
    return 1;
}

// The library's data goes with it: objects that no last window released go too.
int PASCAL WEP(int) {
    empty_defaults();
    unregister_classes(state.instance);
    state = LibraryState{};
    return 1;
}

FARPROC proc(auto function) {
    return reinterpret_cast<FARPROC>(function);
}

const kxhost::ImageRegistration image{kxhost::ModuleImage{
    .name = "ZELCTL",
    .kind = kxhost::ModuleKind::library,
    .lib_main = &LibMain,
    .wep = &WEP,
    .exports = {{1, "WEP", proc(&WEP)},
                {2, "CPDLGPROC", proc(&CPDLGPROC)},
                {3, "CPCHECKBOXWNDFN", proc(&CPCHECKBOXWNDFN)},
                {4, "CPRADIOBUTTONWNDFN", proc(&CPRADIOBUTTONWNDFN)},
                {5, "CPSTATICWNDFN", proc(&CPSTATICWNDFN)},
                {6, "CPCANVASWNDFN", proc(&CPCANVASWNDFN)},
                {7, "CPBUTTONWNDFN", proc(&CPBUTTONWNDFN)},
                {8, "CPSETCTLFONT", proc(&CPSETCTLFONT)},
                {9, "CPSETCTLBITMAP", proc(&CPSETCTLBITMAP)},
                {10, "CPSETCTLBRUSH", proc(&CPSETCTLBRUSH)},
                {14, "CPMETERWNDFN", proc(&CPMETERWNDFN)},
                {15, "CPACKCTLCOLOR", proc(&CPACKCTLCOLOR)},
                {16, "CPGETACKCTLCOLOR", proc(&CPGETACKCTLCOLOR)},
                {17, "CPSPINWNDFN", proc(&CPSPINWNDFN)},
                {18, "CPSETDEFAULT", proc(&CPSETDEFAULT)},
                {19, "CPGETDEFAULT", proc(&CPGETDEFAULT)},
                {20, "CPREGISTERDEFAULTS", proc(&CPREGISTERDEFAULTS)},
                {21, "CPRELEASEDEFAULTS", proc(&CPRELEASEDEFAULTS)},
                {22, "CPGETDISPLAYTYPE", proc(&CPGETDISPLAYTYPE)},
                {23, "DIALOGBOX", proc(&DIALOGBOX)},
                {24, "DIALOGBOXPARAM", proc(&DIALOGBOXPARAM)},
                {25, "CREATEDIALOG", proc(&CREATEDIALOG)},
                {26, "CREATEDIALOGPARAM", proc(&CREATEDIALOGPARAM)}},
}};

} // namespace

LibraryState& library() {
    return state;
}

} // namespace zel
