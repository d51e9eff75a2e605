// A resource of a module found, loaded and locked for reading, and let go of when it goes out of
// scope, also when an allocation fails while it is read.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace kx::platform {

class LockedResource {
public:
    LockedResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
        HRSRC found = ::FindResource(instance, name, type);
        loaded_ = found ? ::LoadResource(instance, found) : HGLOBAL();
        if (const void* data = loaded_ ? ::LockResource(loaded_) : nullptr)
            bytes_ = {static_cast<const std::uint8_t*>(data), ::SizeofResource(instance, found)};
    }
    ~LockedResource() {
        if (bytes_.data())
            ::UnlockResource(loaded_);
        if (loaded_)
            ::FreeResource(loaded_);
    }
    LockedResource(const LockedResource&) = delete;
    LockedResource& operator=(const LockedResource&) = delete;

    HGLOBAL handle() const { return loaded_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; } // empty when not found or loaded
    explicit operator bool() const { return bytes_.data() != nullptr; }

private:
    HGLOBAL loaded_;
    std::span<const std::uint8_t> bytes_;
};

} // namespace kx::platform
