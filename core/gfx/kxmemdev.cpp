/*
 * Supplies a display device with a memory DC that is created when asked for and deleted on
 * release. The constructor settles the drawing area and keeps the compatible device's pointer
 * without owning it, so that device must outlive its use in GetDeviceDC.
 */
#include <kx/core/gfx/kxmemdev.h>

#include "gfx/kxdesktopdc.h"
#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/object/kxdiag.h>

KxMemoryDevice::KxMemoryDevice(KxBitmap* bitmap, KxDisplayDevice* compatible, KxApplication* app)
    : KxDisplayDevice(KX_TYPE_MEMORYDEVICE, app), opCompatible(compatible) {
    if (bitmap) {
        SetBitmap(bitmap);
        const KxSize size = bitmap->GetSize();
        oUserRect = KxRectangle(0, 0, size.GetWidth(), size.GetHeight());
    } else if (compatible) {
        oUserRect = compatible->GetUserRect();
    } else {
        oUserRect = KxRectangle(0, 0, static_cast<short>(KxGetScreenWidth()),
                                static_cast<short>(KxGetScreenHeight()));
    }
    wFlags |= KX_DEV_LIVE;
}

HDC KxMemoryDevice::GetDeviceDC() {
    HDC hdc;
    if (opCompatible) {
        // The other device's DC serves just as a model for CreateCompatibleDC, so it can be
        // released as soon as the new DC exists.
        opCompatible->SelectDC();
        hdc = CreateCompatibleDC(opCompatible->GetDC());
        opCompatible->ReleaseDC();
    } else {
        const KxDesktopDC desktop;
        hdc = CreateCompatibleDC(desktop.Get());
    }
    if (!hdc)
        DispObjectMsg("Unable to create compatible DC");
    return hdc;
}

void KxMemoryDevice::ReleaseDeviceDC(HDC hdc) {
    DeleteDC(hdc);
}
