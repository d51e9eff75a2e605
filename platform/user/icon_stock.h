// USER's own module, whose resources are the stock icons and cursors (res/user.rc).
#pragma once

#include <win/types.h>

namespace kx::platform {

// USER's instance in the session, loaded on first use; none when it cannot be loaded.
HINSTANCE stock_instance();

} // namespace kx::platform
