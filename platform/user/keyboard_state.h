// The keyboard state of a session: which virtual keys are down and which toggles are on.
#pragma once

#include <win/types.h>

#include <array>

namespace kx::platform {

struct KeyboardState {
    std::array<BYTE, 256> keys{}; // bit 0x80: down; bit 0x01: toggled

    bool is_down(int vk) const { return keys[static_cast<BYTE>(vk)] & 0x80; }
    bool is_toggled(int vk) const { return keys[static_cast<BYTE>(vk)] & 0x01; }
};

KeyboardState& keyboard_state();

} // namespace kx::platform
