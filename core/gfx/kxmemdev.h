// A memory device: a display device that draws into a bitmap through a memory DC.
#pragma once

#include <kx/core/export.h>
#include <kx/core/gfx/kxdispdev.h>

class KXCORE_API KxMemoryDevice : public KxDisplayDevice {
public:
    // The user rectangle is the bitmap's, else the compatible device's, else the screen's.
    KxMemoryDevice(KxBitmap* bitmap, KxDisplayDevice* compatible, KxApplication* app);

    // A memory DC compatible with the compatible device, or with the screen.
    HDC GetDeviceDC() override;
    void ReleaseDeviceDC(HDC hdc) override;

    KxDisplayDevice* GetCompatible() const { return opCompatible; }

private:
    KxDisplayDevice* opCompatible;
};
