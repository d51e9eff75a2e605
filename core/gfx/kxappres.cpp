/*
 * Makes, hands out and destroys the library's shared pens and brushes. Both getters read the set
 * in the library state and give out its pointers rather than new objects, so clients must neither
 * delete them nor use them after KxReleaseAppRes.
 */
#include <kx/core/gfx/kxappres.h>

#include <kx/core/app/kxlibrary.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxpen.h>

void KxGetDLLResources(KxAppRes* resources) {
    *resources = KxLibraryState().oAppRes;
}

const KxAppRes& KxLibraryResources() {
    return KxLibraryState().oAppRes;
}

void KxCreateAppRes(KxAppRes& resources, KxModule* module) {
    resources.opWhitePen = new KxPen(KX_SOLID_LINE, 1, KX_WHITE, module);
    resources.opBlackPen = new KxPen(KX_SOLID_LINE, 1, KX_BLACK, module);
    resources.opClearPen = new KxPen(KX_CLEAR_LINE, 0, KX_BLACK, module);
    resources.opWhiteBrush = new KxBrush(KX_WHITE, KX_SOLID_HATCH, module);
    resources.opBlackBrush = new KxBrush(KX_BLACK, KX_SOLID_HATCH, module);
    resources.opClearBrush = new KxBrush(KX_CLEAR_BRUSH, module);
    // The system colour is read once, here; a later change of the desktop colour does not reach
    // this brush.
    resources.opDesktopBrush = new KxBrush(KxColor(GetSysColor(COLOR_BACKGROUND)), KX_SOLID_HATCH, module);
}

void KxReleaseAppRes(KxAppRes& resources) {
    delete resources.opWhitePen;
    delete resources.opBlackPen;
    delete resources.opClearPen;
    delete resources.opWhiteBrush;
    delete resources.opBlackBrush;
    delete resources.opClearBrush;
    delete resources.opDesktopBrush;
    // Nulling the pointers makes a second release harmless, as deleting null does nothing.
    resources = KxAppRes{};
}
