// The capabilities of a display device's DC.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

class KxDisplayDevice;

class KXCORE_API KxDeviceCaps : public KxObject {
public:
    explicit KxDeviceCaps(KxDisplayDevice* device);

    void Display(const char* prefix) override;

    // GetDeviceCaps of the device's DC; 0 when there is no device or DC.
    int GetDevCap(int index);
    // Whether the device can blit, and whether it bands.
    int IsBitmap();
    int IsBandable();

private:
    KxDisplayDevice* opDispDev;
};
