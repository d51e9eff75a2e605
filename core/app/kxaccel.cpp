/*
 * Loads an accelerator resource into the object's handle and releases it with the object.
 */
#include <kx/core/app/kxaccel.h>

#include <kx/core/object/kxresid.h>

KxAccelTable::KxAccelTable(const KxResID& id, KxModule* module) : KxDispObject(KX_TYPE_ACCELTABLE, module) {
    hHandle = LoadAccelerators(id.GetInstance(module), id.GetResID()).value();
    if (!hHandle)
        DispObjectMsg("Unable to load accelerator table %s.", id.GetResName());
}

KxAccelTable::~KxAccelTable() {
    // A failed load leaves the handle null, so the release is skipped.
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        FreeResource(HGLOBAL(hHandle));
}
