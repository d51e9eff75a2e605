// MDI and dialog tests of a message loop, as far as the platform has those objects.
#include "user/window.h"

using namespace kx::platform;

namespace {

bool is_within(HWND window, HWND ancestor) {
    for (Window* w = find_window(window); w; w = find_window(w->parent))
        if (w->handle == ancestor)
            return true;
    return false;
}

} // namespace

// No MDI client exists yet: no system accelerator takes a message.
BOOL TranslateMDISysAccel(HWND, LPMSG) {
    return FALSE;
}

// A message for the dialog or one of its controls is the dialog's: it is dispatched here.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !find_window(dialog) || !is_within(msg->hwnd, dialog))
        return FALSE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
