// The explicit functions of far (global) memory and of the task's near (local) heap.
#include "object/kxmem_message.h"
#include <kx/core/object/kxmem.h>

using kxmem::show_message;

namespace {

constexpr UINT far_flags = GMEM_MOVEABLE | GMEM_ZEROINIT;

// GlobalHandle answers with the handle in its low word and is given only the selector, so any
// offset into a block would find that block; the callers check the offset first.
HGLOBAL handle_of(const void* p) {
    return HGLOBAL(LOWORD(GlobalHandle(SELECTOROF(p))));
}

// A near pointer's local handle in the task's heap; none for a pointer outside that heap.
HLOCAL local_handle_of(const void* p) {
    // An offset means something only within its own heap: the same offset in another segment could
    // match an unrelated local block, so the selector is compared first.
    WORD heap = GetTaskStackSegment();
    return SELECTOROF(p) == heap ? LocalHandleIn(heap, OFFSETOF(p)) : HLOCAL();
}

// Takes over the block: when it cannot be locked it is freed, since the caller gets only a pointer
// and would have no way to release it.
void* locked(HGLOBAL block) {
    void* p = GlobalLock(block);
    if (!p)
        GlobalFree(block);
    return p;
}

} // namespace

void* KxAllocFarMem(LONG size) {
    // A negative size fails before the cast, which would turn -1 into a request for 0xFFFFFFFF
    // bytes.
    HGLOBAL block = size < 0 ? HGLOBAL() : GlobalAlloc(far_flags, static_cast<DWORD>(size));
    return block ? locked(block) : nullptr;
}

void* KxReallocFarMem(void* p, LONG size) {
    if (!p) {
        show_message("KxReallocFarMem:  NULL pointer.");
        return nullptr;
    }
    if (OFFSETOF(p) != 0) {
        show_message("KxReallocFarMem:  Invalid pointer.");
        return nullptr;
    }
    HGLOBAL block = handle_of(p);
    if (!block) {
        show_message("KxReallocFarMem:  NULL handle.");
        return nullptr;
    }
    // The lock is dropped so that the block may move while it is resized; the pointer returned on
    // success replaces p.
    GlobalUnlock(block);
    HGLOBAL moved = size < 0 ? HGLOBAL() : GlobalReAlloc(block, static_cast<DWORD>(size), far_flags);
    if (!moved) {
        GlobalLock(block); // the block is as it was, and stays locked
        return nullptr;
    }
    return locked(moved);
}

int KxFreeFarMem(void* p) {
    if (!p) {
        show_message("KxFreeFarMem:  NULL pointer.");
        return 0;
    }
    if (OFFSETOF(p) != 0) {
        show_message("KxFreeFarMem:  Invalid pointer.");
        return 0;
    }
    HGLOBAL block = handle_of(p);
    if (!block) {
        show_message("KxFreeFarMem:  NULL handle.");
        return 0;
    }
    GlobalUnlock(block);
    // GlobalFree returns null on success and the handle on failure, so a nonzero result is the
    // error.
    if (GlobalFree(block)) {
        show_message("KxFreeFarMem:  Bad handle.");
        return 0;
    }
    return 1;
}

void* KxLockFarMem(HGLOBAL handle) {
    if (!handle) {
        show_message("KxLockFarMem:  Passed NULL handle.");
        return nullptr;
    }
    void* p = GlobalLock(handle);
    if (!p)
        show_message("KxLockFarMem:  Unable to lock memory.");
    return p;
}

// Drops one lock and returns the handle, which KxLockFarMem turns into a pointer again.
HGLOBAL KxUnlockFarMem(void* p) {
    if (!p) {
        show_message("KxUnlockFarMem:  Passed NULL pointer.");
        return HGLOBAL();
    }
    if (OFFSETOF(p) != 0) {
        show_message("KxUnlockFarMem:  Invalid pointer.");
        return HGLOBAL();
    }
    HGLOBAL block = handle_of(p);
    if (!block) {
        show_message("KxUnlockFarMem:  Unable to convert global pointer to handle.");
        return HGLOBAL();
    }
    GlobalUnlock(block);
    return block;
}

void* KxReallocNearMem(void* p, unsigned short size) {
    if (!p) {
        show_message("KxReallocNearMem:  NULL pointer.");
        return nullptr;
    }
    HLOCAL block = local_handle_of(p);
    if (!block) {
        show_message("KxReallocNearMem:  NULL handle.");
        return nullptr;
    }
    // The same heap that local_handle_of searched, so handle and heap belong together; the block
    // is unlocked first so that it may move.
    WORD heap = GetTaskStackSegment();
    LocalUnlockIn(heap, block);
    HLOCAL moved = LocalReAllocIn(heap, block, size, LMEM_MOVEABLE | LMEM_ZEROINIT);
    return moved ? LocalLockIn(heap, moved) : nullptr;
}

void* KxLockNearMem(HLOCAL handle) {
    if (!handle) {
        show_message("KxLockNearMem:  Passed NULL handle.");
        return nullptr;
    }
    void* p = LocalLockIn(GetTaskStackSegment(), handle);
    if (!p)
        show_message("KxLockNearMem:  Unable to lock memory.");
    return p;
}

HLOCAL KxUnlockNearMem(void* p) {
    if (!p) {
        show_message("KxUnlockNearMem:  Passed NULL pointer.");
        return HLOCAL();
    }
    HLOCAL block = local_handle_of(p);
    if (!block) {
        show_message("KxUnlockNearMem:  Unable to convert local pointer to handle.");
        return HLOCAL();
    }
    // The result of the unlock is not used: the handle is returned even while other locks remain.
    LocalUnlockIn(GetTaskStackSegment(), block);
    return block;
}
