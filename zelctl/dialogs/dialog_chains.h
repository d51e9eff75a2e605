// The two windowless-item chains of a dialog, kept as its properties "FPCANVAS" and "FPSTATIC".
#pragma once

#include <windows.h>

namespace zel {

// Takes over the library's pending chains (which are then empty).
void adopt_pending_chains(HWND dialog);
// Frees both chains and removes the properties.
void free_chains(HWND dialog);
HGLOBAL chain_of(HWND dialog, WORD kind);
// The style of the windowless item with the identifier, canvases first; 0 when there is none.
DWORD windowless_item_style(HWND dialog, WORD id);

} // namespace zel
