// ZELCTL_API marks the functions and data that ZELCTL exports to programs that link it; the rest of the
// library, its entry points by ordinal included, is hidden from them.
#pragma once

#define ZELCTL_API __attribute__((visibility("default")))
