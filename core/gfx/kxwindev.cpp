#include <gfx/kxwindev.h>

#include <app/kxwindow.h>

// A window is the display device that draws into it.
KxDisplayDevice* KxWindowDevice(KxWindow* window) {
    return window;
}
