// A DC of the screen for the time of one call, for objects that must be compatible with the screen.
#pragma once

#include <windows.h>

class KxDesktopDC {
public:
    KxDesktopDC();
    ~KxDesktopDC();
    KxDesktopDC(const KxDesktopDC&) = delete;
    KxDesktopDC& operator=(const KxDesktopDC&) = delete;

    HDC Get() const { return hdc_; }

private:
    HDC hdc_;
};
