// The keys of an X keyboard as the virtual keys of the US layout.
#pragma once

#include <win/types.h>

#include <X11/X.h>

namespace kx::platform {

// The virtual key of an X key symbol: the key's own symbol (the one without Shift), and on the
// keypad the one that Num Lock selects. 0 for a key that Windows 3.x has no key for.
WORD virtual_key_of(KeySym symbol);

} // namespace kx::platform
