// The COMMDLG module: its exports and its place in the session.
#include "commdlg/file_dialog.h"

#include "kernel/module.h"

#include <kxhost.h>

namespace kx::platform {
namespace {

FARPROC proc(auto function) {
    return reinterpret_cast<FARPROC>(function);
}

// The resources arrive from the compiled script under the same name.
const kxhost::ImageRegistration image{kxhost::ModuleImage{
    .name = "COMMDLG",
    .kind = kxhost::ModuleKind::library,
    .exports = {{1, "GETOPENFILENAME", proc(&GetOpenFileName)},
                {2, "GETSAVEFILENAME", proc(&GetSaveFileName)},
                {26, "COMMDLGEXTENDEDERROR", proc(&CommDlgExtendedError)},
                {27, "GETFILETITLE", proc(&GetFileTitle)}},
}};

} // namespace

HINSTANCE commdlg_instance() {
    return resident_library("COMMDLG");
}

std::string commdlg_text(UINT id) {
    char text[256];
    int length = LoadString(commdlg_instance(), id, text, sizeof text);
    return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

} // namespace kx::platform
