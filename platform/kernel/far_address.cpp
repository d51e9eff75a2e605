// Far pointers: the selector:offset pair of every address (docs/porting.md, "Memory").
#include "kernel/selector_space.h"

#include <win/memory.h>

namespace sel = kx::platform::selectors;

WORD SELECTOROF(const void* address) {
    return sel::selector_of(address);
}
WORD OFFSETOF(const void* address) {
    return sel::offset_of(address);
}
void* MAKELP(WORD selector, WORD offset) {
    return sel::address_of(selector, offset);
}
