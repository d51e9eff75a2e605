// KXCORE's operator new and delete, the process's global ones: every form, from any thread, before
// any static initialiser. A request that ends in null after the failure handling throws
// std::bad_alloc where the language requires it; the nothrow forms return the null.
#include "kxmem_route.h" // beside this file: programs under the sanitizers compile it too

#include <new>

void* operator new(std::size_t size) {
    if (void* p = kxmem::allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return kxmem::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return kxmem::allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = kxmem::allocate(size, static_cast<std::size_t>(alignment)))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return kxmem::allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return kxmem::allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* p) noexcept {
    kxmem::release(p);
}
void operator delete[](void* p) noexcept {
    kxmem::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    kxmem::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    kxmem::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    kxmem::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    kxmem::release(p);
}

void operator delete(void* p, std::align_val_t alignment) noexcept {
    kxmem::release(p, static_cast<std::size_t>(alignment));
}
void operator delete[](void* p, std::align_val_t alignment) noexcept {
    kxmem::release(p, static_cast<std::size_t>(alignment));
}
void operator delete(void* p, std::size_t, std::align_val_t alignment) noexcept {
    kxmem::release(p, static_cast<std::size_t>(alignment));
}
void operator delete[](void* p, std::size_t, std::align_val_t alignment) noexcept {
    kxmem::release(p, static_cast<std::size_t>(alignment));
}
void operator delete(void* p, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    kxmem::release(p, static_cast<std::size_t>(alignment));
}
void operator delete[](void* p, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    kxmem::release(p, static_cast<std::size_t>(alignment));
}
