// The compiled resources of one script, and their 16-bit .RES image: per resource its type,
// its name (0xFF and a 16-bit ordinal, or a zero-terminated upper-case name), memory flags,
// 32-bit size and data, one after the other.
#pragma once

#include "byte_writer.h"
#include "diagnostic.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kx::rc {

namespace resource_type {
inline constexpr std::uint16_t cursor = 1;
inline constexpr std::uint16_t bitmap = 2;
inline constexpr std::uint16_t icon = 3;
inline constexpr std::uint16_t menu = 4;
inline constexpr std::uint16_t dialog = 5;
inline constexpr std::uint16_t string = 6;
inline constexpr std::uint16_t accelerator = 9;
inline constexpr std::uint16_t rcdata = 10;
inline constexpr std::uint16_t group_cursor = 12;
inline constexpr std::uint16_t group_icon = 14;
} // namespace resource_type

namespace memory_flag {
inline constexpr std::uint16_t moveable = 0x0010;
inline constexpr std::uint16_t pure = 0x0020;
inline constexpr std::uint16_t preload = 0x0040;
inline constexpr std::uint16_t discardable = 0x1000;
} // namespace memory_flag

class ResourceId {
public:
    static ResourceId ordinal(std::uint16_t number) { return ResourceId(number); }
    static ResourceId named(std::string_view name); // stored upper case, as rc.exe did

    void write(ByteWriter& out) const;
    std::string describe() const;
    friend bool operator==(const ResourceId&, const ResourceId&) = default;

private:
    template <class T> explicit ResourceId(T value) : value_(std::move(value)) {}
    std::variant<std::uint16_t, std::string> value_;
};

class ResourceSet {
public:
    void add(ResourceId type, ResourceId name, std::uint16_t flags, std::vector<std::uint8_t> data,
             const SourceLocation& where);
    // Strings go into blocks of 16 (block id/16 + 1), written after the other resources.
    void add_string(std::uint16_t id, std::string text, std::uint16_t flags, const SourceLocation& where);
    // Icon and cursor images are numbered in the order they are met, from 1.
    std::uint16_t next_image_ordinal(const SourceLocation& where);

    std::vector<std::uint8_t> image() const;

private:
    struct Resource {
        ResourceId type;
        ResourceId name;
        std::uint16_t flags;
        std::vector<std::uint8_t> data;
    };
    struct StringBlock {
        std::uint16_t flags;
        std::array<std::optional<std::string>, 16> strings;
    };

    static void write(ByteWriter& out, const ResourceId& type, const ResourceId& name, std::uint16_t flags,
                      const std::vector<std::uint8_t>& data);

    std::vector<Resource> resources_;
    std::map<std::uint16_t, StringBlock> string_blocks_;
    std::uint32_t image_ordinals_ = 0;
};

} // namespace kx::rc
