// Bitmap resources: a packed DIB (header, colour table, bits) made into a bitmap for the screen by
// the same reader as bitmap files and the DIB calls.
#include "entry_points.h"
#include "gdi/dib_bitmap.h"
#include "kernel/locked_resource.h"

#include <win/gdi.h>
#include <win/resource.h>
#include <win/user.h>

HBITMAP kx::api::LoadBitmap(HINSTANCE instance, LPCSTR bitmapName) {
    kx::platform::LockedResource resource(instance, bitmapName, RT_BITMAP);
    kx::platform::DibError error;
    return resource ? kx::platform::bitmap_from_packed_dib(resource.bytes(), error) : HBITMAP();
}
