// Under the address sanitizer, the allocators tell it which of their bytes are not handed out, so
// that a use after free or an overrun inside a segment is caught. Without it these are no-ops.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
// The allocators' own bookkeeping lives inside poisoned memory: their functions are not checked.
#define KX_ALLOCATOR_INTERNALS __attribute__((no_sanitize("address")))
#else
#define KX_ALLOCATOR_INTERNALS
#endif

namespace kx::platform {

inline void poison(const void* address, std::size_t bytes) {
#ifdef KX_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(address, bytes);
#else
    (void)address;
    (void)bytes;
#endif
}

inline void unpoison(const void* address, std::size_t bytes) {
#ifdef KX_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(address, bytes);
#else
    (void)address;
    (void)bytes;
#endif
}

// Memory the leak checker must scan for pointers into the C library's heap.
inline void register_pointer_root(const void* address, std::size_t bytes) {
#ifdef KX_ADDRESS_SANITIZER
    __lsan_register_root_region(address, bytes);
#else
    (void)address;
    (void)bytes;
#endif
}

} // namespace kx::platform
