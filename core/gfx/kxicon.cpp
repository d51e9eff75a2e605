/*
 * Loads a stock icon or an icon resource into the handle inherited from KxDispObject; a failed
 * load shows a message and leaves the handle 0, with the object still constructed.
 */
#include <kx/core/gfx/kxicon.h>

#include <kx/core/object/kxresid.h>

namespace {

constexpr WORD stock_icon_base = 32511; // stock icon 1 is IDI_APPLICATION, 32512

} // namespace

KxIcon::KxIcon(unsigned short stock, KxModule* module) : KxDispObject(KX_TYPE_ICON, module) {
    // The null instance makes LoadIcon look among the predefined system icons; stock 4 gives 32511
    // + 4 = 32515, IDI_EXCLAMATION.
    hHandle = LoadIcon(HINSTANCE(), MAKEINTRESOURCE(static_cast<WORD>(stock_icon_base + stock))).value();
    if (!hHandle)
        DispObjectMsg("Unable to get stock icon %d.", stock);
}

KxIcon::KxIcon(const KxResID& id, KxModule* module) : KxDispObject(KX_TYPE_ICON, module) {
    hHandle = LoadIcon(id.GetInstance(module), id.GetResID()).value();
    if (!hHandle)
        DispObjectMsg("Unable to load icon %s", id.GetResName());
}

KxIcon::~KxIcon() {
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        FreeResource(HGLOBAL(hHandle));
}

KxSize KxIcon::GetSize() const {
    return KxSize(static_cast<short>(GetSystemMetrics(SM_CXICON)),
                  static_cast<short>(GetSystemMetrics(SM_CYICON)));
}
