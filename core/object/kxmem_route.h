// The allocation and release of operator new and delete: which heap serves a request.
#pragma once

#include "object/kxmem_visibility.h"

#include <cstddef>

namespace KXMEM_INTERNAL kxmem {

// Alignments above the default are served from global memory, whose blocks start 64 KB aligned.
void* allocate(std::size_t size, std::size_t alignment = 0); // null after the failure handling
void release(void* p, std::size_t alignment = 0);

} // namespace kxmem
