// Raster operations: the boolean functions of pattern (P), source (S) and destination (D) bits
// that every drawing call combines pixels with.
#pragma once

#include "gdi/surface.h"

namespace kx::platform {

// The index byte of a ternary raster operation (bits 16-23 of a ROP code): bit (P<<2 | S<<1 | D)
// of the index is the result for those input bits.
constexpr BYTE rop3_index(DWORD rop) {
    return BYTE(rop >> 16);
}

// The ternary operation that applies a binary one (R2_*) of pen and destination: the pen takes the
// pattern's place and the source is ignored.
BYTE rop3_from_rop2(int rop2);

// Whether an operation reads the source, the pattern or the destination.
constexpr bool rop3_uses_source(BYTE index) {
    return ((index >> 2) & 0x33) != (index & 0x33);
}
constexpr bool rop3_uses_pattern(BYTE index) {
    return ((index >> 4) & 0x0F) != (index & 0x0F);
}
constexpr bool rop3_uses_destination(BYTE index) {
    return ((index >> 1) & 0x55) != (index & 0x55);
}

// The operation evaluated straight from its truth table, bit by bit: the reference that the fast
// forms must match.
Pixel rop3_reference(BYTE index, Pixel p, Pixel s, Pixel d);

// The operation as the sum of the minterms its index selects.
inline Pixel rop3_minterms(BYTE index, Pixel p, Pixel s, Pixel d) {
    Pixel result = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
        if ((index >> bit) & 1)
            result |= ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
    return result;
}

// The same result through the formula of the common operations, falling back to the minterms.
inline Pixel rop3_apply(BYTE index, Pixel p, Pixel s, Pixel d) {
    switch (index) {
    case 0x00:
        return 0;
    case 0xFF:
        return ~Pixel(0);
    case 0xCC:
        return s;
    case 0xF0:
        return p;
    case 0xAA:
        return d;
    case 0x55:
        return ~d;
    case 0x33:
        return ~s;
    case 0x0F:
        return ~p;
    case 0x66:
        return s ^ d;
    case 0x5A:
        return p ^ d;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0xA0:
        return p & d;
    case 0xFA:
        return p | d;
    case 0x44:
        return s & ~d;
    case 0x11:
        return ~(s | d);
    case 0xC0:
        return p & s;
    case 0xBB:
        return ~s | d;
    case 0xFB:
        return p | ~s | d;
    case 0xB8:
        return ((p ^ d) & s) ^ p;
    case 0xE2:
        return ((p ^ d) & s) ^ d;
    default:
        return rop3_reference(index, p, s, d);
    }
}

} // namespace kx::platform
