/*
 * Computes sums and differences of sizes and stores a size as its KxObject part, the width and the
 * height. Load must read in the order in which Save writes.
 */
#include <kx/core/object/kxsize.h>

#include "object/kxvalue_arith.h"
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxposition.h>

const KxSize KX_ZERO_SIZE;

KxSize KxSize::operator+(const KxSize& other) const {
    // Shorts are added as int, so 30000 + 10000 reaches KxWrap16 as 40000; the braces would reject
    // a bare int as narrowing.
    return {KxWrap16(coWidth + other.coWidth), KxWrap16(coHeight + other.coHeight)};
}

KxSize KxSize::operator-(const KxSize& other) const {
    return {KxWrap16(coWidth - other.coWidth), KxWrap16(coHeight - other.coHeight)};
}

KxPosition KxSize::operator+(const KxPosition& position) const {
    return {KxWrap16(coWidth + position.GetX()), KxWrap16(coHeight + position.GetY())};
}

int KxSize::Load(KxFile* file) {
    return KxObject::Load(file) && file->LoadCoord(coWidth) && file->LoadCoord(coHeight);
}

int KxSize::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveCoord(coWidth) && file->SaveCoord(coHeight);
}

void KxSize::Display(const char* prefix) {
    DispObjectMsg("%sWidth=%d, Height=%d", prefix ? prefix : "", coWidth, coHeight);
}
