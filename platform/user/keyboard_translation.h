// Character translation of virtual keys under the session's keyboard state (US layout), and the
// key that types a character.
#pragma once

#include <win/types.h>

#include <optional>

namespace kx::platform {

std::optional<WPARAM> character_of_key(WPARAM virtual_key);

struct KeyStroke {
    WORD virtual_key;
    bool shift;
};
// Shift as a US keyboard needs it with Caps Lock off; none for a character no key types.
std::optional<KeyStroke> key_of_character(char c);

} // namespace kx::platform
