/*
 * Builds ternary raster indexes from binary pen modes and evaluates an index bit by bit from its
 * truth table.
 */
#include "gdi/rop.h"

namespace kx::platform {

// Each pen and destination result is stored for both source values, so the source has no effect.
// R2_COPYPEN is 13: table 12 is binary 1100, set where p is 1, which gives 0xF0. R2_XORPEN is 7
// and gives 0x5A.
BYTE rop3_from_rop2(int rop2) {
    // The four result bits of R2_x are x - 1, indexed by (P<<1 | D).
    unsigned table = unsigned(rop2 - 1) & 0xF;
    BYTE index = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
        unsigned p = (bit >> 2) & 1;
        unsigned d = bit & 1;
        if ((table >> ((p << 1) | d)) & 1)
            index |= BYTE(1u << bit);
    }
    return index;
}

Pixel rop3_reference(BYTE index, Pixel p, Pixel s, Pixel d) {
    Pixel result = 0;
    for (unsigned bit = 0; bit < 32; ++bit) {
        unsigned pb = (p >> bit) & 1;
        unsigned sb = (s >> bit) & 1;
        unsigned db = (d >> bit) & 1;
        result |= Pixel((index >> ((pb << 2) | (sb << 1) | db)) & 1) << bit;
    }
    return result;
}

} // namespace kx::platform
