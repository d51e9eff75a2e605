// CPDLGPROC, the window procedure of "ZelDialog" and "BorDlgZelDialog".
#include "dialogs/dialog_chains.h"
#include "dialogs/dialog_paint.h"
#include "setup/attributes.h"

#include <kx/zelctl/cpexports.h>

// Messages that break out of the switch still reach DefDlgProc, so the work on attributes and
// chains comes on top of the normal dialog handling; those that return are answered here alone.
LRESULT CPDLGPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        zel::create_attributes(window);
        zel::adopt_pending_chains(window);
        break;
    case WM_DESTROY:
        zel::free_attributes(window);
        zel::free_chains(window);
        break;
    case WM_ERASEBKGND:
        if (IsIconic(window))
            SendMessage(window, WM_ICONERASEBKGND, wParam, 0);
        else
            zel::paint_dialog_background(window, HDC(wParam));
        // Nonzero tells Windows that the background needs no further erasing.
        return 1;
    case CPM_GETITEMSTYLE:
        return static_cast<LRESULT>(zel::windowless_item_style(window, wParam));
    }
    return DefDlgProc(window, message, wParam, lParam);
}
