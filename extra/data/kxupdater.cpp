/*
 * Forwards a change notification to the one target an updater is bound to, switching the data
 * segment for the call and restoring it afterwards, and hands the target's answer back, where a 0
 * ends the caller's walk.
 */
#include <kx/extra/data/kxupdater.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxwindow.h>
#include <kx/extra/data/kxdepdata.h>

int KxUpdater::DataUpdated(KxObject*, unsigned short, KxObject*) {
    return 0;
}

KxWindowUpdater::KxWindowUpdater(KxWindow* window) : KxUpdater(KX_TYPE_WINDOWUPDATER, window) {}

int KxWindowUpdater::DataUpdated(KxObject* source, unsigned short code, KxObject* object) {
    auto* window = static_cast<KxWindow*>(opTarget);
    if (!window)
        return 0;
    const KxApplication* app = window->GetApp();
    // Without an application the segment is only read, not switched, so the restore after the call
    // is right in both cases.
    const unsigned short previous = app ? _KxSetDS(app->GetDataSeg()) : _KxGetDS();
    const int result = window->DataUpdated(source, code, object);
    _KxSetDS(previous);
    return result;
}

KxDataUpdater::KxDataUpdater(KxDependentData* data) : KxUpdater(KX_TYPE_DATAUPDATER, data) {}

int KxDataUpdater::DataUpdated(KxObject* source, unsigned short code, KxObject* object) {
    auto* data = static_cast<KxDependentData*>(opTarget);
    if (!data)
        return 0;
    const unsigned short previous = _KxSetDSFromSS();
    const int result = data->DataUpdated(source, code, object);
    _KxSetDS(previous);
    return result;
}
