/*
 * Collects compiled resources and turns them into one byte image. Resources join a list in the
 * order they are added, while strings are sorted into a map of 16-slot blocks; both paths reject a
 * duplicate as it arrives. The image holds the list first, then the string blocks by ascending
 * block id, so it should be taken after the last addition.
 */
#include "resource_set.h"

#include <algorithm>
#include <cctype>

namespace kx::rc {

ResourceId ResourceId::named(std::string_view name) {
    std::string upper(name);
    // Upper-casing at construction lets the comparison in add() treat "Main" and "MAIN" as one
    // name. The unsigned char parameter matters because std::toupper is undefined for negative
    // values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ResourceId(std::move(upper));
}

void ResourceId::write(ByteWriter& out) const {
    if (auto number = std::get_if<std::uint16_t>(&value_)) {
        out.byte(0xFF);
        out.word(*number);
    } else {
        out.zstring(std::get<std::string>(value_));
    }
}

std::string ResourceId::describe() const {
    if (auto number = std::get_if<std::uint16_t>(&value_))
        return std::to_string(*number);
    return std::get<std::string>(value_);
}

void ResourceSet::add(ResourceId type, ResourceId name, std::uint16_t flags, std::vector<std::uint8_t> data,
                      const SourceLocation& where) {
    // Both type and name must match, so a menu and a dialog may share a name. The moves come after
    // this loop because the comparison and the message still need the values.
    for (const Resource& existing : resources_)
        if (existing.type == type && existing.name == name)
            throw CompileError(where, "resource " + name.describe() + " of this type is already defined");
    resources_.push_back({std::move(type), std::move(name), flags, std::move(data)});
}

void ResourceSet::add_string(std::uint16_t id, std::string text, std::uint16_t flags,
                             const SourceLocation& where) {
    // image() stores the length in one byte, so 255 is the largest size it can express.
    if (text.size() > 255)
        throw CompileError(where, "string " + std::to_string(id) + " is longer than 255 characters");
    // String 37 goes to block 37 / 16 + 1 = 3, slot 37 % 16 = 5. An existing block is left as it
    // is, so its first string decides the flags of all 16.
    auto [block, created] =
        string_blocks_.try_emplace(static_cast<std::uint16_t>(id / 16 + 1), StringBlock{flags, {}});
    auto& slot = block->second.strings[id % 16];
    if (slot)
        throw CompileError(where, "string " + std::to_string(id) + " is already defined");
    slot = std::move(text);
}

std::uint16_t ResourceSet::next_image_ordinal(const SourceLocation& where) {
    if (image_ordinals_ == 0xFFFF)
        throw CompileError(where, "too many icon and cursor images");
    return static_cast<std::uint16_t>(++image_ordinals_);
}

void ResourceSet::write(ByteWriter& out, const ResourceId& type, const ResourceId& name, std::uint16_t flags,
                        const std::vector<std::uint8_t>& data) {
    type.write(out);
    name.write(out);
    out.word(flags);
    out.dword(static_cast<std::uint32_t>(data.size()));
    out.append(data);
}

std::vector<std::uint8_t> ResourceSet::image() const {
    ByteWriter out;
    for (const Resource& resource : resources_)
        write(out, resource.type, resource.name, resource.flags, resource.data);
    for (const auto& [block_id, block] : string_blocks_) {
        ByteWriter strings;
        // All 16 slots are written, a missing string as a single zero byte, because a string's
        // position in the block is what gives its id.
        for (const auto& text : block.strings) {
            strings.byte(static_cast<std::uint8_t>(text ? text->size() : 0));
            if (text)
                strings.text(*text);
        }
        write(out, ResourceId::ordinal(resource_type::string), ResourceId::ordinal(block_id), block.flags,
              strings.take());
    }
    return out.take();
}

} // namespace kx::rc
