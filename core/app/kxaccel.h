// An accelerator table owned by the framework: an accelerator resource, or an empty table.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>

class KxResID;

class KXCORE_API KxAccelTable : public KxDispObject {
public:
    // The accelerator resource, from the identifier's module or else from `module`.
    KxAccelTable(const KxResID& id, KxModule* module);
    // An empty table, which the message loop never translates with.
    explicit KxAccelTable(KxModule* module) : KxDispObject(KX_TYPE_ACCELTABLE, module) {}
    KxAccelTable(const KxAccelTable&) = delete;
    KxAccelTable& operator=(const KxAccelTable&) = delete;
    // Frees the resource unless the handle is marked as not owned.
    ~KxAccelTable() override;

    HACCEL GetAccelHandle() const { return HACCEL(hHandle); }
};
