#include <data/kxupdater.h>

#include <app/kxdataseg.h>
#include <app/kxwindow.h>
#include <data/kxdepdata.h>

int KxUpdater::DataUpdated(KxObject*, unsigned short, KxObject*) {
    return 0;
}

KxWindowUpdater::KxWindowUpdater(KxWindow* window) : KxUpdater(KX_TYPE_WINDOWUPDATER, window) {}

int KxWindowUpdater::DataUpdated(KxObject* source, unsigned short code, KxObject* object) {
    auto* window = static_cast<KxWindow*>(opTarget);
    if (!window)
        return 0;
    KxDataSegScope segment(window->GetApp());
    return window->DataUpdated(source, code, object);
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
