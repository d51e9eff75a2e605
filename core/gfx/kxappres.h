// The library's shared pens and brushes, one set for all its clients.
#pragma once

class KxBrush;
class KxModule;
class KxPen;

struct KxAppRes {
    KxPen* opWhitePen;
    KxPen* opBlackPen;
    KxPen* opClearPen;
    KxBrush* opWhiteBrush;
    KxBrush* opBlackBrush;
    KxBrush* opClearBrush;
    KxBrush* opDesktopBrush; // the colour of the desktop background
};

// Copies the library's set into the caller's structure.
void KxGetDLLResources(KxAppRes* resources);

// The library's set: made when the library loads, released by its last client.
const KxAppRes& KxLibraryResources();
void KxCreateAppRes(KxAppRes& resources, KxModule* module);
// Destroys the objects of the set and clears it; nothing to do for a cleared set.
void KxReleaseAppRes(KxAppRes& resources);
