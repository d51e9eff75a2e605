// Mnemonics of dialog controls: the character after '&' in a control's text ("&&" is a plain '&').
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace kx::platform {

std::optional<char> mnemonic_of(std::string_view text);

// Acts on the control whose mnemonic the character is, searching after the focus and wrapping:
// a static passes the focus to the next control that takes it, a button is clicked, any other
// control takes the focus. False when no control has that mnemonic.
bool press_mnemonic(HWND dialog, HWND focus, char character);

} // namespace kx::platform
