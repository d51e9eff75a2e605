// Allocation failures on purpose (kxhost_memory.h), as the platform's allocation calls see them.
#pragma once

namespace kx::platform {

// Whether this allocation call is to fail; counts it as one request unless the thread is inside an
// allocator's request or an exemption.
bool allocation_call_fails();

} // namespace kx::platform
