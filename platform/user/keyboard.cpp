#include "kernel/session.h"
#include "user/keyboard_state.h"
#include "user/keyboard_translation.h"

#include <win/user.h>

#include <cstring>

namespace kx::platform {

KeyboardState& keyboard_state() {
    return session_local<KeyboardState>();
}

std::optional<WPARAM> character_of_key(WPARAM vk) {
    const KeyboardState& state = keyboard_state();
    bool shift = state.is_down(VK_SHIFT);
    bool control = state.is_down(VK_CONTROL);
    if (vk >= 'A' && vk <= 'Z') {
        if (control)
            return WPARAM(vk - 'A' + 1);
        bool upper = shift != state.is_toggled(VK_CAPITAL);
        return WPARAM(upper ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') {
        static const char shifted_digits[] = ")!@#$%^&*(";
        return WPARAM(shift ? shifted_digits[vk - '0'] : vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return WPARAM('0' + (vk - VK_NUMPAD0));
    struct Punctuation {
        WPARAM vk;
        char plain;
        char shifted;
    };
    static const Punctuation punctuation[] = {
        {VK_SPACE, ' ', ' '},    {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'},   {VK_TAB, '\t', '\t'},
        {VK_ESCAPE, 27, 27},     {0xBA, ';', ':'},        {0xBB, '=', '+'},        {0xBC, ',', '<'},
        {0xBD, '-', '_'},        {0xBE, '.', '>'},        {0xBF, '/', '?'},        {0xC0, '`', '~'},
        {0xDB, '[', '{'},        {0xDC, '\\', '|'},       {0xDD, ']', '}'},        {0xDE, '\'', '"'},
        {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
        {VK_DIVIDE, '/', '/'},
    };
    for (const auto& p : punctuation)
        if (p.vk == vk)
            return WPARAM(static_cast<BYTE>(shift ? p.shifted : p.plain));
    return std::nullopt;
}

} // namespace kx::platform

using namespace kx::platform;

int GetKeyState(int virtualKey) {
    const KeyboardState& state = keyboard_state();
    int result = state.is_toggled(virtualKey) ? 0x0001 : 0;
    if (state.is_down(virtualKey))
        result |= static_cast<int>(static_cast<SHORT>(0x8000));
    return result;
}

int GetAsyncKeyState(int virtualKey) {
    return GetKeyState(virtualKey) & ~1;
}

void GetKeyboardState(BYTE* keys) {
    if (keys)
        std::memcpy(keys, keyboard_state().keys.data(), 256);
}

void SetKeyboardState(const BYTE* keys) {
    if (keys)
        std::memcpy(keyboard_state().keys.data(), keys, 256);
}
