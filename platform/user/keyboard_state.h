// The keyboard state of a session: which virtual keys are down and which toggles are on, as of
// the message last taken from the system queue (GetKeyState) and as of now (GetAsyncKeyState).
#pragma once

#include <win/types.h>

#include <array>

namespace kx::platform {

struct KeyboardState {
    std::array<BYTE, 256> keys{};  // bit 0x80: down; bit 0x01: toggled
    std::array<BYTE, 256> async{}; // bit 0x80: down now; bit 0x01: pressed since last asked
    bool alt_alone = false;        // Alt went down and no other key or button since: menu mode on its release

    bool is_down(int vk) const { return keys[static_cast<BYTE>(vk)] & 0x80; }
    bool is_toggled(int vk) const { return keys[static_cast<BYTE>(vk)] & 0x01; }
};

KeyboardState& keyboard_state();

// The scan code of a virtual key on the US keyboard, and whether it is an extended key.
BYTE scan_code_of(WORD vk);
bool is_extended_key(WORD vk);

} // namespace kx::platform
