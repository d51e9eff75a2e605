// The MDI system accelerators of a message loop, as far as the platform has MDI clients.
#include <windows.h>

// No MDI client exists yet: no system accelerator takes a message.
BOOL TranslateMDISysAccel(HWND, LPMSG) {
    return FALSE;
}
