/*
 * Walks a compiled resource image entry by entry until a type and name match. find_resource uses
 * field_at to measure the two leading fields, steps over the fixed part of the header and either
 * returns the span of the data or jumps past it. ResourceName holds the wanted number or text and
 * compares itself with the raw fields. Each length is checked against the image before it is used.
 */
#include "kernel/resource_image.h"

#include "kernel/names.h"

#include <charconv>
#include <cstring>

namespace kx::platform {
namespace {

// The type or name field at `at`: its bytes, or nothing when the image ends inside it.
std::optional<std::span<const std::uint8_t>> field_at(std::span<const std::uint8_t> image, std::size_t at) {
    if (at >= image.size())
        return std::nullopt;
    // 0xFF marks a number, stored in the two bytes after it. Any other first byte starts a name,
    // whose returned field includes the zero, so that its size is also the distance to the next
    // field.
    if (image[at] == 0xFF)
        return at + 3 <= image.size() ? std::optional(image.subspan(at, 3)) : std::nullopt;
    const void* end = std::memchr(image.data() + at, 0, image.size() - at);
    if (!end)
        return std::nullopt;
    return image.subspan(at, static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - image.data()) -
                                 at + 1);
}

} // namespace

ResourceName ResourceName::from(LPCSTR text) {
    if (IS_INTRESOURCE(text))
        return number(INTRESOURCE_ID(text));
    std::string_view spelled(text);
    if (spelled.size() > 1 && spelled[0] == '#') {
        WORD ordinal = 0;
        auto [end, error] = std::from_chars(spelled.data() + 1, spelled.data() + spelled.size(), ordinal);
        // The whole rest has to be a number that fits a WORD: "#12" gives 12, while "#12a" and
        // "#70000" stay names.
        if (error == std::errc() && end == spelled.data() + spelled.size())
            return number(ordinal);
    }
    return ResourceName(std::string(spelled));
}

bool ResourceName::matches(std::span<const std::uint8_t> field) const {
    // The low byte comes first: FF 06 00 is number 6. A number never matches a name field, nor a
    // name a number field.
    if (const WORD* ordinal = std::get_if<WORD>(&value_))
        return field.size() == 3 && field[0] == 0xFF && (field[1] | field[2] << 8) == *ordinal;
    const std::string& name = std::get<std::string>(value_);
    if (field.empty() || field[0] == 0xFF)
        return false;
    return same_name(std::string_view(reinterpret_cast<const char*>(field.data()), field.size() - 1), name);
}

std::optional<ResourceSpan> find_resource(std::span<const std::uint8_t> image, const ResourceName& type,
                                          const ResourceName& name) {
    std::size_t at = 0;
    while (at < image.size()) {
        auto type_field = field_at(image, at);
        if (!type_field)
            return std::nullopt;
        auto name_field = field_at(image, at + type_field->size());
        if (!name_field)
            return std::nullopt;
        // With two number fields at 0 this is 3 + 3 + 6 = 12, and the size sits in bytes 8 to 11;
        // a size of 32 puts the next entry at 44.
        std::size_t header_end = at + type_field->size() + name_field->size() + 6; // flags, size
        if (header_end > image.size())
            return std::nullopt;
        const std::uint8_t* size_bytes = image.data() + header_end - 4;
        // The top byte is widened before its shift so that it cannot land in the sign bit of an
        // int.
        std::size_t size = size_bytes[0] | size_bytes[1] << 8 | size_bytes[2] << 16 |
                           static_cast<std::size_t>(size_bytes[3]) << 24;
        // Compared with what is left rather than added to header_end, so a huge size cannot
        // overflow the sum.
        if (size > image.size() - header_end)
            return std::nullopt;
        if (type.matches(*type_field) && name.matches(*name_field))
            return ResourceSpan{header_end, size};
        at = header_end + size;
    }
    return std::nullopt;
}

} // namespace kx::platform
