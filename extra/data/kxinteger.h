// A 32-bit integer value; "%ld" renders it unless the conversion text is replaced.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/data/kxnumber.h>

class KXEXTRA_API KxInteger : public KxNumericData<std::int32_t> {
public:
    explicit KxInteger(std::int32_t value = 0);

    KxRenderableData* Dup() override;
    // The value, so that integers key lists.
    const void* GetKey() override;
};
