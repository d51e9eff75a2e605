// Module calls: libraries, procedure addresses, program start.
#include "entry_points.h"
#include "kernel/catalog.h"
#include "kernel/names.h"
#include "kernel/session_state.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace kx::platform;

HINSTANCE kx::api::LoadLibrary(LPCSTR libFileName) {
    // The null check comes before the conversion to a string_view, which is undefined for a null
    // pointer.
    if (!libFileName)
        return HINSTANCE(ERROR_FILE_NOT_FOUND);
    return module_registry().load_library(libFileName);
}

void kx::api::FreeLibrary(HINSTANCE library) {
    module_registry().free_library(library);
}

FARPROC kx::api::GetProcAddress(HINSTANCE handle, LPCSTR procName) {
    Module* module = module_registry().find_module(handle);
    if (!module || !procName)
        return nullptr;
    for (const auto& entry : module->image->exports) {
        // A procName that is really a small integer is looked up as an ordinal, any other as a
        // name regardless of case. An export with ordinal 0 has none, so it can be found only by
        // name.
        bool match = IS_INTRESOURCE(procName)
                         ? entry.ordinal != 0 && entry.ordinal == INTRESOURCE_ID(procName)
                         : entry.name && same_name(entry.name, procName);
        if (match)
            return entry.proc;
    }
    return nullptr;
}

HMODULE kx::api::GetModuleHandle(LPCSTR moduleName) {
    if (!moduleName)
        return HMODULE();
    Module* module = module_registry().find_module(std::string_view(moduleName));
    return module ? module->handle : HMODULE();
}

int kx::api::GetModuleUsage(HINSTANCE handle) {
    Module* module = module_registry().find_module(handle);
    if (!module)
        return 0;
    // Libraries answer with their load count, programs with the number of instances now running.
    return module->is_library() ? module->usage : static_cast<int>(module->instances.size());
}

int kx::api::GetModuleFileName(HINSTANCE handle, LPSTR fileName, int size) {
    Module* module = module_registry().find_module(handle);
    if (!module || !fileName || size <= 0)
        return 0;
    // The path is made up from the module's name and kind and does not say where the image was
    // loaded from. It is cut to fit: a size of 8 gives the first 7 characters and a terminator,
    // and the answer is 7.
    std::string path = "C:\\WINDOWS\\" + module->name + (module->is_library() ? ".DLL" : ".EXE");
    std::size_t length = std::min<std::size_t>(path.size(), std::size_t(size) - 1);
    std::memcpy(fileName, path.data(), length);
    fileName[length] = '\0';
    return static_cast<int>(length);
}

UINT kx::api::WinExec(LPCSTR cmdLine, UINT showCmd) {
    if (!cmdLine)
        return ERROR_FILE_NOT_FOUND;
    // The caller gets the new instance's handle value, or an error code below 32.
    return module_registry().exec(cmdLine, showCmd).value();
}

// Callbacks reach their owner's data without thunks: the procedure itself serves.
FARPROC kx::api::MakeProcInstance(FARPROC proc, HINSTANCE) {
    return proc;
}
void kx::api::FreeProcInstance(FARPROC) {}
