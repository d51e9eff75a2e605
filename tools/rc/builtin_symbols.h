// The constants every script knows without an include: window, dialog and control styles,
// virtual-key codes and dialog command identifiers, with the values of Windows 3.1.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kx::rc {

struct BuiltinSymbol {
    std::string_view name;
    std::uint32_t value;
    bool is_long; // written as a long constant (the styles), so RCDATA stores it in 32 bits
};

std::span<const BuiltinSymbol> builtin_symbols();

} // namespace kx::rc
