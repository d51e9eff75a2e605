// Bitmap resources: a packed DIB (header, colour table, bits) made into a bitmap for the screen by
// the same reader as bitmap files and the DIB calls.
#include "entry_points.h"
#include "gdi/dib_bitmap.h"

#include <win/gdi.h>
#include <win/resource.h>
#include <win/user.h>

HBITMAP kx::api::LoadBitmap(HINSTANCE instance, LPCSTR bitmapName) {
    HRSRC resource = ::FindResource(instance, bitmapName, RT_BITMAP);
    if (!resource)
        return HBITMAP();
    HGLOBAL loaded = ::LoadResource(instance, resource);
    const auto* data = static_cast<const BYTE*>(::LockResource(loaded));
    kx::platform::DibError error;
    HBITMAP bitmap =
        data ? kx::platform::bitmap_from_packed_dib({data, ::SizeofResource(instance, resource)}, error)
             : HBITMAP();
    ::UnlockResource(loaded);
    ::FreeResource(loaded);
    return bitmap;
}
