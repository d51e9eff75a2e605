#include <gfx/kxicon.h>

KxIcon::~KxIcon() {
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        FreeResource(HGLOBAL(hHandle));
}

KxSize KxIcon::GetSize() const {
    return KxSize(static_cast<short>(GetSystemMetrics(SM_CXICON)),
                  static_cast<short>(GetSystemMetrics(SM_CYICON)));
}
