// Reading a module's compiled resources: the 16-bit .RES image that the resource compiler
// writes (per resource: type, name, memory flags, 32-bit size, data).
#pragma once

#include <win/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace kx::platform {

// A resource type or name as the calls give it.
class ResourceName {
public:
    // MAKEINTRESOURCE(n) and "#n" give the number n; any other text is a name.
    static ResourceName from(LPCSTR text);
    static ResourceName number(WORD ordinal) { return ResourceName(ordinal); }

    // Whether the image's field (0xFF and an ordinal, or a zero-terminated name) names this;
    // names compare without regard to case.
    bool matches(std::span<const std::uint8_t> field) const;

private:
    template <class T> explicit ResourceName(T value) : value_(std::move(value)) {}
    std::variant<WORD, std::string> value_;
};

// Where a resource's data lies in its image.
struct ResourceSpan {
    std::size_t offset;
    std::size_t size;
};

// The first resource of that type and name; nothing when there is none or the image is damaged
// before it.
std::optional<ResourceSpan> find_resource(std::span<const std::uint8_t> image, const ResourceName& type,
                                          const ResourceName& name);

} // namespace kx::platform
