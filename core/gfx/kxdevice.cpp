/*
 * Shares one DC among nested callers by keeping a count. With no DC held, SelectDC obtains one
 * through the virtual hooks and initialises it; otherwise it only raises the count. ReleaseDC
 * lowers the count and at 0 resets the DC, gives it back and forgets it, so each SelectDC needs
 * its own ReleaseDC.
 */
#include <kx/core/gfx/kxdevice.h>

KxDevice::~KxDevice() {
    if (hDC)
        KxDevice::ReleaseDeviceDC(hDC);
    hDC = HDC();
    wDCRefCnt = 0;
    opApp = nullptr;
}

void KxDevice::Display(const char* prefix) {
    DispObjectMsg("%shDC = %04X, wDCRefCnt = %d", prefix ? prefix : "", hDC.value(), wDCRefCnt);
}

HDC KxDevice::GetDeviceDC() {
    return HDC();
}
void KxDevice::ReleaseDeviceDC(HDC) {}
void KxDevice::InitializeDC() {}
void KxDevice::ResetDC() {}

void KxDevice::SetDC(HDC hdc) {
    // The count of 1 stands for the installer: a nested SelectDC and ReleaseDC go 1, 2, 1 and
    // leave the DC installed.
    if (wDCRefCnt == 0)
        wDCRefCnt = 1;
    hDC = hdc;
    if (!hdc)
        wDCRefCnt = 0;
}

void KxDevice::SelectDC() {
    if (hDC) {
        if (wDCRefCnt == 0)
            DispObjectMsg("SelectDC - Nesting error 2.");
        ++wDCRefCnt;
        return;
    }
    hDC = GetDeviceDC();
    if (wDCRefCnt != 0)
        DispObjectMsg("SelectDC - Nesting error 1.");
    wDCRefCnt = 1;
    if (hDC)
        InitializeDC();
    else
        DispObjectMsg("SelectDC - Unable to get device context.");
}

void KxDevice::ReleaseDC() {
    if (wDCRefCnt > 0)
        --wDCRefCnt;
    else
        DispObjectMsg("ReleaseDC - Nesting error 1.");
    if (wDCRefCnt > 0)
        return;
    if (hDC) {
        // Must come before the DC is given back, since the reset still selects objects into hDC.
        ResetDC();
        ReleaseDeviceDC(hDC);
        hDC = HDC();
    } else {
        DispObjectMsg("ReleaseDC - Nesting error 2.");
    }
}

KxApplication* KxDevice::SetApp(KxApplication* app) {
    KxApplication* previous = opApp;
    opApp = app;
    return previous;
}
