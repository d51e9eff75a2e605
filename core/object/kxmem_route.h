// The allocation and release of operator new and delete: which heap serves a request.
#pragma once

#include <cstddef>

// Programs built under the sanitizers define KXCORE's operator new and delete themselves (see
// CMakeLists.txt), and reach these two from outside the library.
#ifdef KXMEM_EXPORT_ROUTE
#define KXMEM_ROUTE_API __attribute__((visibility("default")))
#else
#define KXMEM_ROUTE_API
#endif

namespace kxmem {

// Alignments above the default are served from global memory, whose blocks start 64 KB aligned. The
// allocation is null after the failure handling.
KXMEM_ROUTE_API void* allocate(std::size_t size, std::size_t alignment = 0);
KXMEM_ROUTE_API void release(void* p, std::size_t alignment = 0);

} // namespace kxmem
