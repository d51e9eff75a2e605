// Window procedures as 32-bit values, for the calls that pass them in a LONG (GWL_WNDPROC).
#pragma once

#include <win/user.h>

namespace kx::platform {

LONG procedure_id(WNDPROC proc);           // 0 for null
WNDPROC procedure_of_id(std::intptr_t id); // the procedure itself when `id` is no procedure id

} // namespace kx::platform
