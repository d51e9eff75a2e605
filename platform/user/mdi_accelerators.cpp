// The MDI system accelerators of a message loop, as far as the platform has MDI clients.
#include "entry_points.h"

#include <windows.h>

// No MDI client exists yet: no system accelerator takes a message.
BOOL kx::api::TranslateMDISysAccel(HWND, LPMSG) {
    return FALSE;
}
