/*
 * Computes points in 16-bit coordinates: the operands are promoted to int, and KxWrap16 brings
 * each result back to a short, as the braced returns allow no implicit narrowing. Saving and
 * loading extend the base class's header with the two coordinates.
 */
#include <kx/core/object/kxposition.h>

#include "object/kxvalue_arith.h"
#include <kx/core/object/kxfile.h>

const KxPosition KX_ZERO_POSITION;

KxPosition KxPosition::operator+(const KxPosition& other) const {
    return {KxWrap16(coX + other.coX), KxWrap16(coY + other.coY)};
}

KxPosition KxPosition::operator-(const KxPosition& other) const {
    return {KxWrap16(coX - other.coX), KxWrap16(coY - other.coY)};
}

KxPosition KxPosition::operator+(const KxSize& size) const {
    return {KxWrap16(coX + size.GetWidth()), KxWrap16(coY + size.GetHeight())};
}

KxPosition KxPosition::operator-(const KxSize& size) const {
    return {KxWrap16(coX - size.GetWidth()), KxWrap16(coY - size.GetHeight())};
}

KxSize KxPosition::Diff(const KxPosition& other) const {
    return {KxWrap16(coX - other.coX), KxWrap16(coY - other.coY)};
}

// The order must match Save: header, X, Y. Reading stops at the first failure, so a failed load
// can leave X replaced and Y as it was.
int KxPosition::Load(KxFile* file) {
    return KxObject::Load(file) && file->LoadCoord(coX) && file->LoadCoord(coY);
}

int KxPosition::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveCoord(coX) && file->SaveCoord(coY);
}

void KxPosition::Display(const char* prefix) {
    DispObjectMsg("%sX=%d, Y=%d", prefix ? prefix : "", coX, coY);
}
