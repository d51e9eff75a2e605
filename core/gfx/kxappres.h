// The library's shared pens and brushes, one set for all its clients.
#pragma once

#include <kx/core/export.h>

class KxBrush;
class KxModule;
class KxPen;

struct KXCORE_API KxAppRes {
    KxPen* opWhitePen;
    KxPen* opBlackPen;
    KxPen* opClearPen;
    KxBrush* opWhiteBrush;
    KxBrush* opBlackBrush;
    KxBrush* opClearBrush;
    KxBrush* opDesktopBrush; // the colour of the desktop background
};

// Copies the library's set into the caller's structure.
KXCORE_API void KxGetDLLResources(KxAppRes* resources);

// The library's set: made when the library loads, released by its last client.
KXCORE_API const KxAppRes& KxLibraryResources();
KXCORE_API void KxCreateAppRes(KxAppRes& resources, KxModule* module);
// Destroys the objects of the set and clears it; nothing to do for a cleared set.
KXCORE_API void KxReleaseAppRes(KxAppRes& resources);
