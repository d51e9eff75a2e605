/*
 * Answers capability queries by borrowing the display device's DC for one GetDeviceCaps call
 * between SelectDC and ReleaseDC. The two raster queries each test one bit of RASTERCAPS, so a
 * missing device or DC makes them answer 0.
 */
#include <kx/core/gfx/kxdevcaps.h>

#include <kx/core/gfx/kxdispdev.h>

namespace {
constexpr const char* source_name = "devcaps";
}

KxDeviceCaps::KxDeviceCaps(KxDisplayDevice* device) : KxObject(KX_TYPE_DEVICECAPS), opDispDev(device) {
    Assert(device != nullptr, 24, source_name, "Null pointer:  opDispDev");
}

void KxDeviceCaps::Display(const char* prefix) {
    DispObjectMsg("%s", prefix ? prefix : "");
}

int KxDeviceCaps::GetDevCap(int index) {
    if (!Assert(opDispDev != nullptr, 35, source_name, "Null pointer:  opDev"))
        return 0;
    opDispDev->SelectDC();
    int result = 0;
    if (Assert(opDispDev->GetDC() != HDC(), 38, source_name, "Assertion failure"))
        result = GetDeviceCaps(opDispDev->GetDC(), index);
    // Needed even when no DC was obtained, because SelectDC counts the selection all the same.
    opDispDev->ReleaseDC();
    return result;
}

int KxDeviceCaps::IsBitmap() {
    return (GetDevCap(RASTERCAPS) & RC_BITBLT) != 0;
}

int KxDeviceCaps::IsBandable() {
    return (GetDevCap(RASTERCAPS) & RC_BANDING) != 0;
}
