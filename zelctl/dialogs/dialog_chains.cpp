/*
 * Hands the windowless-item chains from the library's shared state to a dialog, where window
 * properties hold them until they are freed.
 */
#include "dialogs/dialog_chains.h"

#include "dialogs/windowless_items.h"
#include "setup/library_state.h"

namespace zel {
namespace {

const char* property_of(WORD kind) {
    return kind == ITEM_CANVAS ? "FPCANVAS" : "FPSTATIC";
}

void adopt(HWND dialog, WORD kind, HGLOBAL& pending) {
    if (pending)
        SetProp(dialog, property_of(kind), HANDLE(pending.value()));
    // Cleared so that the next dialog cannot adopt the same chain, which would then be freed
    // twice.
    pending = HGLOBAL();
}

} // namespace

void adopt_pending_chains(HWND dialog) {
    adopt(dialog, ITEM_CANVAS, library().pending_canvases);
    adopt(dialog, ITEM_STATIC, library().pending_statics);
}

void free_chains(HWND dialog) {
    for (WORD kind : {ITEM_CANVAS, ITEM_STATIC})
        free_chain(HGLOBAL(RemoveProp(dialog, property_of(kind)).value()));
}

HGLOBAL chain_of(HWND dialog, WORD kind) {
    return HGLOBAL(GetProp(dialog, property_of(kind)).value());
}

DWORD windowless_item_style(HWND dialog, WORD id) {
    DWORD style = 0;
    for (WORD kind : {ITEM_CANVAS, ITEM_STATIC}) {
        bool found = false;
        for_each_item(chain_of(dialog, kind), [&](WindowlessItem& item) {
            // Each item overwrites `found`, so the walk has to end at the match, which the
            // callback signals by returning true.
            found = item.id == id;
            if (found)
                style = item.style;
            return found;
        });
        // Tests `found` and not the style, because a matching canvas may have style 0 and must
        // still hide a static with the same id.
        if (found)
            break;
    }
    return style;
}

} // namespace zel
