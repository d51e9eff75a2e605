// KXCORE_API marks the classes, functions and data that KXCORE exports; the rest of the library is
// hidden from its clients.
#pragma once

#define KXCORE_API __attribute__((visibility("default")))
