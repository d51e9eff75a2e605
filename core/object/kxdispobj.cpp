/*
 * Counts references from 0 to 255, refusing with 0 a step past either end so that the byte never
 * wraps, and displays the handle.
 */
#include <kx/core/object/kxdispobj.h>

int KxDispObject::IncRefCnt() {
    if (bRefCnt == 255)
        return 0;
    ++bRefCnt;
    return 1;
}

int KxDispObject::DecRefCnt() {
    if (bRefCnt == 0)
        return 0;
    --bRefCnt;
    return 1;
}

void KxDispObject::Display(const char* prefix) {
    DispObjectMsg("%shHandle=%04X", prefix ? prefix : "", hHandle);
}
