#include <kx/core/gfx/kxwindev.h>

#include <kx/core/app/kxwindow.h>

// A window is the display device that draws into it.
KxDisplayDevice* KxWindowDevice(KxWindow* window) {
    return window;
}
