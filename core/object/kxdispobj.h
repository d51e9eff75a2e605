// The base of objects that own one GDI or USER handle.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <windows.h>

class KxModule;

// When set in bFlags, pens and icons do not release their handle on destruction.
constexpr unsigned char KX_DISP_HANDLE_NOT_OWNED = 0x01;

class KXCORE_API KxDispObject : public KxObject {
public:
    KxDispObject(unsigned short type, KxModule* module)
        : KxObject(type), hHandle(0), bRefCnt(0), bFlags(0), opModule(module) {}

    void Display(const char* prefix) override;

    int IncRefCnt();
    int DecRefCnt();
    unsigned char GetRefCnt() const { return bRefCnt; }
    WORD GetHandle() const { return hHandle; }
    unsigned char GetFlags() const { return bFlags; }
    void SetFlags(unsigned char flags) { bFlags = flags; }
    KxModule* GetModule() const { return opModule; }

protected:
    // 0 means that there is no handle; derived classes fill it in.
    WORD hHandle;
    // Merely a count: bringing it to 0 destroys neither the object nor its handle.
    unsigned char bRefCnt;
    unsigned char bFlags;
    KxModule* opModule;
};
