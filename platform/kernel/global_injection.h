// Allocation failures on purpose (kxhost_memory.h), as the platform's allocation calls see them.
#pragma once

#include <kxhost_memory.h>

namespace kx::platform {

bool armed_call_fails(); // allocation_call_fails once failures are armed

// Whether this allocation call is to fail; counts it as one request unless the thread is inside an
// allocator's request or an exemption.
inline bool allocation_call_fails() {
    return kxhost::allocation_failure_armed() && armed_call_fails();
}

} // namespace kx::platform
