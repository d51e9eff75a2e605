/*
 * Tests a value against a pair of limits, puts the pair in a chosen order, and stores or reads it
 * through KxFile after the KxObject part.
 */
#include <kx/core/object/kxlimits.h>

#include <kx/core/object/kxfile.h>

#include <algorithm>
#include <utility>

const KxLimits KX_ZERO_LIMITS;

bool KxLimits::IsInLimits(std::int32_t value) const {
    // Limits 5 and 2 admit 2, 3 and 4; equal limits admit nothing.
    return std::min(lLow, lHigh) <= value && value < std::max(lLow, lHigh);
}

int KxLimits::Normalize(int descending) {
    if (descending ? lLow >= lHigh : lLow <= lHigh)
        return 0;
    std::swap(lLow, lHigh);
    return 1;
}

int KxLimits::Load(KxFile* file) {
    return KxObject::Load(file) && file->LoadLong(lLow) && file->LoadLong(lHigh);
}

int KxLimits::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveLong(lLow) && file->SaveLong(lHigh);
}

void KxLimits::Display(const char* prefix) {
    DispObjectMsg("%sLow=%ld, High=%ld", prefix ? prefix : "", lLow, lHigh);
}
