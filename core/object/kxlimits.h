// A pair of 32-bit limits, in either order.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <cstdint>

class KXCORE_API KxLimits : public KxObject {
public:
    KxLimits() : KxLimits(0, 0) {}
    KxLimits(std::int32_t low, std::int32_t high) : KxObject(KX_TYPE_LIMITS), lLow(low), lHigh(high) {}

    std::int32_t GetLow() const { return lLow; }
    std::int32_t GetHigh() const { return lHigh; }
    void SetLow(std::int32_t low) { lLow = low; }
    void SetHigh(std::int32_t high) { lHigh = high; }

    bool operator==(const KxLimits& other) const { return lLow == other.lLow && lHigh == other.lHigh; }
    // From the smaller limit (included) to the larger (excluded).
    bool IsInLimits(std::int32_t value) const;
    // Puts the limits in ascending order (descending when `descending` is nonzero); 1 when it swapped them.
    int Normalize(int descending);

    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    std::int32_t lLow;
    std::int32_t lHigh;
};

extern KXCORE_API const KxLimits KX_ZERO_LIMITS;
