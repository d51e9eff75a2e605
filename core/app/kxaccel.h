// An accelerator table owned by the framework.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>

class KXCORE_API KxAccelTable : public KxDispObject {
public:
    HACCEL GetAccelHandle() const { return HACCEL(hHandle); }

protected:
    explicit KxAccelTable(KxModule* module) : KxDispObject(KX_TYPE_ACCELTABLE, module) {}
};
