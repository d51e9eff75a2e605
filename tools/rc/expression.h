// Integer expressions of scripts and of #if lines, with C's operators and precedence.
#pragma once

#include "token_cursor.h"

#include <cstdint>

namespace kx::rc {

struct IntegerValue {
    std::int64_t value = 0;
    bool is_long = false; // a number in it carried an L suffix
};

enum class UnknownIdentifiers { are_errors, are_zero };

// Reads the longest expression at the cursor whose binary operators bind at least as tightly
// as `min_precedence` (1 takes every operator; `bitwise_or_precedence + 1` stops before '|').
IntegerValue evaluate(TokenCursor& cursor, UnknownIdentifiers unknown, int min_precedence = 1);

inline constexpr int bitwise_or_precedence = 3;

} // namespace kx::rc
