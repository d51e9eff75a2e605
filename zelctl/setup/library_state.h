// ZELCTL's data segment: one copy for every application that uses the library, made at load and
// discarded at unload.
#pragma once

#include <kx/zelctl/cpexports.h>

#include <array>

namespace zel {

struct LibraryState {
    HINSTANCE instance;
    std::array<DWORD, CPDEF_COUNT> defaults{};
    int use_count = 0;
    // The windowless-item chains that the last template preparation built, until the dialog made
    // from it takes them over: canvases, statics.
    HGLOBAL pending_canvases;
    HGLOBAL pending_statics;
};

LibraryState& library();

} // namespace zel
