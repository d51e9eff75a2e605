// Far pointers: the address of a selector:offset pair (docs/porting.md, "Memory").
#include "entry_points.h"
#include "kernel/selector_space.h"

#include <win/memory.h>

void* kx::api::MAKELP(WORD selector, WORD offset) {
    return kx::platform::selectors::address_of(selector, offset);
}
