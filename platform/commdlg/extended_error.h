// The reason the last common dialog of the session failed (CommDlgExtendedError).
#pragma once

#include <win/types.h>

namespace kx::platform {

void set_extended_error(DWORD code);

} // namespace kx::platform
