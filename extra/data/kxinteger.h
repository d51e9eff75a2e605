// A 32-bit integer value; "%ld" renders it unless the conversion text is replaced.
#pragma once

#include <data/kxnumber.h>

class KxInteger : public KxNumericData<std::int32_t> {
public:
    explicit KxInteger(std::int32_t value = 0);

    KxRenderableData* Dup() override;
    // The value, so that integers key lists.
    const void* GetKey() override;
};
