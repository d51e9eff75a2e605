#include "gfx/kxdesktopdc.h"

// A DC on the display stands for the desktop window's own DC: both draw on the whole screen.
KxDesktopDC::KxDesktopDC() : hdc_(CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {}

KxDesktopDC::~KxDesktopDC() {
    if (hdc_)
        DeleteDC(hdc_);
}
