// Character translation of virtual keys under the session's keyboard state (US layout).
#pragma once

#include <win/types.h>

#include <optional>

namespace kx::platform {

std::optional<WPARAM> character_of_key(WPARAM virtual_key);

} // namespace kx::platform
