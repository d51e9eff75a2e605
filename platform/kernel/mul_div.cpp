/*
 * Multiplies in 64 bits, divides with rounding, and answers -32768 for a zero denominator or a
 * result outside the SHORT range.
 */
#include "entry_points.h"

#include <windows.h>

#include <cstdint>
#include <limits>

int kx::api::MulDiv(int number, int numerator, int denominator) {
    constexpr std::int64_t lowest = std::numeric_limits<SHORT>::min();
    constexpr std::int64_t highest = std::numeric_limits<SHORT>::max();
    if (denominator == 0)
        return lowest;
    std::int64_t product = std::int64_t{number} * numerator, divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Halves round away from zero: 7 / 2 becomes (7 + 1) / 2 = 4, and -7 / 2 becomes -4.
    std::int64_t result = (product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor;
    return static_cast<int>(result < lowest || result > highest ? lowest : result);
}
