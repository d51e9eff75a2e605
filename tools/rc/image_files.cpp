// name BITMAP|ICON|CURSOR [options] "file": a .bmp without its file header; an .ico or .cur split
// into one RT_ICON/RT_CURSOR resource per image and a directory (RT_GROUP_ICON/RT_GROUP_CURSOR)
// whose entries name those images by ordinal.
#include "statements.h"

namespace kx::rc {
namespace {

constexpr std::size_t bitmap_file_header_size = 14;
constexpr std::size_t directory_header_size = 6;
constexpr std::size_t file_entry_size = 16;
constexpr std::uint16_t icon_file_type = 1;
constexpr std::uint16_t cursor_file_type = 2;

// Reads low byte first. The casts to unsigned char matter where char is signed: a byte of 0x80 or
// more would otherwise smear ones over the high byte. Neither this nor read_dword() checks the
// range, so callers compare with the file size first.
std::uint16_t read_word(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t read_dword(const std::string& bytes, std::size_t at) {
    return read_word(bytes, at) | (static_cast<std::uint32_t>(read_word(bytes, at + 2)) << 16);
}

// The caller must have made sure that from + size lies within the text.
std::vector<std::uint8_t> bytes_of(const std::string& text, std::size_t from, std::size_t size) {
    return std::vector<std::uint8_t>(text.begin() + static_cast<std::ptrdiff_t>(from),
                                     text.begin() + static_cast<std::ptrdiff_t>(from + size));
}

const std::uint16_t default_flags = memory_flag::moveable | memory_flag::pure | memory_flag::discardable;

// One image of an icon or cursor file, with what its directory entry says.
struct IconImage {
    std::uint8_t width, height, colours;
    std::uint16_t planes, bit_count; // a cursor file keeps the hot spot's x and y here
    std::vector<std::uint8_t> bits;  // BITMAPINFOHEADER, colours, XOR and AND masks
    // Planes and bit count from the image's own header (entries of icon files often hold 0).
    std::uint16_t header_planes() const {
        // Bytes 12 and 13 of a BITMAPINFOHEADER hold the planes, 14 and 15 the bit count. An image
        // too short to contain both fields reports 0.
        return bits.size() >= 16 ? static_cast<std::uint16_t>(bits[12] | bits[13] << 8) : 0;
    }
    std::uint16_t header_bit_count() const {
        return bits.size() >= 16 ? static_cast<std::uint16_t>(bits[14] | bits[15] << 8) : 0;
    }
};

// Splits a file into its images, which hold copies of their bits and so outlive the file. The
// checks go from header to directory to image, each making the reads after it stay inside the
// file.
std::vector<IconImage> read_icon_file(const FoundFile& file, std::uint16_t type,
                                      const SourceLocation& where) {
    const std::string& bytes = file.bytes;
    // Builds the error and leaves the throw to the caller, so each check visibly ends there.
    auto bad = [&](const std::string& why) { return CompileError(where, "'" + file.path + "': " + why); };
    if (bytes.size() < directory_header_size || read_word(bytes, 0) != 0 || read_word(bytes, 2) != type)
        throw bad(type == icon_file_type ? "not an icon file" : "not a cursor file");
    std::uint16_t count = read_word(bytes, 4);
    if (count == 0)
        throw bad("holds no image");
    // The directory must be complete before an entry is read: three images need 6 + 3 * 16 = 54
    // bytes.
    if (bytes.size() < directory_header_size + count * file_entry_size)
        throw bad("the directory is cut short");
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = directory_header_size + i * file_entry_size;
        std::uint32_t size = read_dword(bytes, entry + 8);
        std::uint32_t offset = read_dword(bytes, entry + 12);
        // The first test keeps the subtraction from wrapping, and subtracting avoids a 32-bit sum
        // of offset and size that could overflow. In a file of 100 bytes, offset 90 with size 20
        // fails because just 10 bytes are left.
        if (offset > bytes.size() || size > bytes.size() - offset)
            throw bad("image " + std::to_string(i + 1) + " lies outside the file");
        images.push_back({static_cast<std::uint8_t>(bytes[entry]),
                          static_cast<std::uint8_t>(bytes[entry + 1]),
                          static_cast<std::uint8_t>(bytes[entry + 2]), read_word(bytes, entry + 4),
                          read_word(bytes, entry + 6), bytes_of(bytes, offset, size)});
    }
    return images;
}

// The six bytes that open a group resource, laid out like the start of an .ico or .cur file: zero,
// type, count.
ByteWriter directory_header(std::uint16_t type, std::size_t count) {
    ByteWriter out;
    out.word(0);
    out.word(type);
    out.word(static_cast<std::uint16_t>(count));
    return out;
}

} // namespace

void compile_bitmap(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    std::uint16_t flags = parser.memory_flags(default_flags);
    FoundFile file = parser.file();
    const std::string& bytes = file.bytes;
    // 26 bytes are the file header plus the smallest bitmap header, enough for the size field read
    // next.
    if (bytes.size() < bitmap_file_header_size + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        throw CompileError(where, "'" + file.path + "': not a bitmap file");
    std::uint32_t header_size = read_dword(bytes, bitmap_file_header_size);
    // A header is either the old 12-byte core header or a BITMAPINFOHEADER of 40 bytes or more,
    // and the longer kind must also fit in what follows the file header.
    if (header_size != 12 && (header_size < 40 || header_size > bytes.size() - bitmap_file_header_size))
        throw CompileError(where, "'" + file.path + "': unknown bitmap header");
    parser.resources().add(ResourceId::ordinal(resource_type::bitmap), name, flags,
                           bytes_of(bytes, bitmap_file_header_size, bytes.size() - bitmap_file_header_size),
                           where);
}

void compile_icon(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    std::uint16_t flags = parser.memory_flags(default_flags);
    auto images = read_icon_file(parser.file(), icon_file_type, where);
    ByteWriter group = directory_header(icon_file_type, images.size());
    for (IconImage& image : images) {
        // The ordinal ties the two resources together: it names the image and is also what the
        // group entry refers to.
        std::uint16_t ordinal = parser.resources().next_image_ordinal(where);
        group.byte(image.width);
        group.byte(image.height);
        group.byte(image.colours);
        // The reserved byte. A group entry takes 14 bytes against 16 in the file, since a 2-byte
        // ordinal replaces the 4-byte offset.
        group.byte(0);
        // The file's entry wins; a 0 there falls back to the image's own header.
        group.word(image.planes ? image.planes : image.header_planes());
        group.word(image.bit_count ? image.bit_count : image.header_bit_count());
        // Has to be written before the bits are moved into the resource set below, after which
        // their size is gone.
        group.dword(static_cast<std::uint32_t>(image.bits.size()));
        group.word(ordinal);
        parser.resources().add(ResourceId::ordinal(resource_type::icon), ResourceId::ordinal(ordinal),
                               memory_flag::moveable | memory_flag::discardable, std::move(image.bits),
                               where);
    }
    parser.resources().add(ResourceId::ordinal(resource_type::group_icon), name, flags, group.take(), where);
}

void compile_cursor(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    std::uint16_t flags = parser.memory_flags(default_flags);
    auto images = read_icon_file(parser.file(), cursor_file_type, where);
    ByteWriter group = directory_header(cursor_file_type, images.size());
    for (IconImage& image : images) {
        std::uint16_t ordinal = parser.resources().next_image_ordinal(where);
        // In a .cur file these two entry fields hold the hot spot, so planes and bit count cannot
        // be taken from the entry as they are for icons.
        std::uint16_t hot_x = image.planes, hot_y = image.bit_count;
        ByteWriter cursor; // the hot spot, then the image
        cursor.word(hot_x);
        cursor.word(hot_y);
        cursor.append(image.bits);
        // Cursor entries hold width and height as words, where icon entries have bytes, and have
        // no colour count. The height covers both masks stacked on each other, so 32 is written as
        // 64.
        group.word(image.width);
        group.word(static_cast<std::uint16_t>(image.height * 2)); // XOR and AND masks
        group.word(1);
        group.word(image.header_bit_count());
        // Counts the four hot spot bytes as well as the image, and must be read before take()
        // empties the writer.
        group.dword(static_cast<std::uint32_t>(cursor.size()));
        group.word(ordinal);
        parser.resources().add(ResourceId::ordinal(resource_type::cursor), ResourceId::ordinal(ordinal),
                               memory_flag::moveable | memory_flag::discardable, cursor.take(), where);
    }
    parser.resources().add(ResourceId::ordinal(resource_type::group_cursor), name, flags, group.take(),
                           where);
}

} // namespace kx::rc
