#include <gfx/kxwindev.h>

// Window objects are the display devices of the window classes; until a class defines one, no window
// object exists to draw through.
KxDisplayDevice* KxWindowDevice(KxWindow*) {
    return nullptr;
}
