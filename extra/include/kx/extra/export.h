// KXEXTRA_API marks the classes, functions and data that KXEXTRA exports; the rest of the library is
// hidden from its clients.
#pragma once

#define KXEXTRA_API __attribute__((visibility("default")))
