// The KXCORE module: its entry routine, unload, client count and data segments.
#include <kx/core/app/kxlibrary.h>

#include <kx/core/app/kxmodule.h>
#include <kx/core/app/kxtimer.h>
#include <kx/core/app/kxwinlist.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/app/kxwndproc.h>
#include <kx/core/gfx/kxfontlist.h>

#include <kxhost.h>

namespace {

// The library's data segment: one copy for all clients, made at load, discarded at unload.
KxLibraryData library;

constexpr WORD zelctl_dialog_box = 23;
constexpr WORD zelctl_create_dialog = 25;

int PASCAL LibMain(HINSTANCE instance, WORD dataSeg, WORD, LPSTR cmdLine) {
    // Starts from the defaults, so nothing from an earlier load survives; the lines below then
    // fill in the fields.
    library = KxLibraryData{};
    library.hInstance = instance;
    // Made before the shared resources, because KxCreateAppRes is given this module. A null
    // command line is passed on as an empty string.
    library.opModule = new KxModule(instance.value(), cmdLine ? cmdLine : "", dataSeg);
    library.screen_width = GetSystemMetrics(SM_CXSCREEN);
    library.screen_height = GetSystemMetrics(SM_CYSCREEN);
    KxCreateAppRes(library.oAppRes, library.opModule);
    library.hArrowCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    library.aWinObjSeg = GlobalAddAtom(KX_WIN_OBJ_SEG);
    library.aWinObjOfs = GlobalAddAtom(KX_WIN_OBJ_OFS);
    // GetModuleHandle finds only a module that is already loaded and doesn't load one itself;
    // ZELCTL is named among the imports in the registration below.
    const HINSTANCE zelctl = GetModuleHandle("ZELCTL");
    library.fpDialogBox =
        reinterpret_cast<KxDialogBoxProc>(GetProcAddress(zelctl, MAKEINTRESOURCE(zelctl_dialog_box)));
    library.fpCreateDialog =
        reinterpret_cast<KxCreateDialogProc>(GetProcAddress(zelctl, MAKEINTRESOURCE(zelctl_create_dialog)));
    return 1;
}

// KxReleaseAppRes may already have run when the client count fell to zero, so it must bear a
// second call on the same resources.
int PASCAL WEP(int) {
    // The library's data goes with it: shared resources that no last client released go too.
    KxReleaseAppRes(library.oAppRes);
    delete library.opModule;
    GlobalDeleteAtom(library.aWinObjSeg);
    GlobalDeleteAtom(library.aWinObjOfs);
    // Comes last, because the calls above still need the module pointer and the atoms.
    library = KxLibraryData{};
    return 1;
}

// Brings functions of different signatures to the one pointer type of the export table. Whoever
// calls through such a pointer must first cast it back to the function's real signature.
FARPROC proc(auto function) {
    return reinterpret_cast<FARPROC>(function);
}

// Describes the module to the host: its entry and exit routines, its import and the functions
// found by name. A new export needs a line here, wrapped in proc.
const kxhost::ImageRegistration image{kxhost::ModuleImage{
    .name = "KXCORE",
    .kind = kxhost::ModuleKind::library,
    .lib_main = &LibMain,
    .wep = &WEP,
    .imports = {"ZELCTL"},
    .exports = {{0, "VEXINCDLLREFCNT", proc(&VexIncDLLRefCnt)},
                {0, "VEXDECDLLREFCNT", proc(&VexDecDLLRefCnt)},
                {0, "_KXGETDS", proc(&_KxGetDS)},
                {0, "_KXGETSS", proc(&_KxGetSS)},
                {0, "_KXSETDS", proc(&_KxSetDS)},
                {0, "_KXSETDSFROMSS", proc(&_KxSetDSFromSS)},
                {0, "KXFONTENUMFUNC", proc(&KXFONTENUMFUNC)},
                {0, "KXWNDPROC", proc(&KXWNDPROC)},
                {0, "KXDLGWNDPROC", proc(&KXDLGWNDPROC)},
                {0, "KXENUMWINDOWSFUNC", proc(&KXENUMWINDOWSFUNC)},
                {0, "KXTIMERPROC", proc(&KXTIMERPROC)}},
}};

} // namespace

KxLibraryData& KxLibraryState() {
    return library;
}

KxModule* KxGetDLLModule1() {
    return library.opModule;
}

void VexIncDLLRefCnt() {
    ++library.wRefCnt;
}

void VexDecDLLRefCnt() {
    // A surplus release is ignored; the unsigned count would otherwise wrap from 0 to 65535 and
    // hold the resources.
    if (library.wRefCnt == 0)
        return;
    // Only the step from 1 to 0 releases the resources; going from 2 to 1 leaves them to the
    // remaining client.
    if (--library.wRefCnt == 0)
        KxReleaseAppRes(library.oAppRes);
}

unsigned short _KxGetDS() {
    return GetCurrentDataSegment();
}
unsigned short _KxGetSS() {
    return GetStackSegment();
}
unsigned short _KxSetDS(unsigned short segment) {
    return SetCurrentDataSegment(segment);
}
// Makes the stack's segment the current data segment.
unsigned short _KxSetDSFromSS() {
    return SetCurrentDataSegment(GetStackSegment());
}
