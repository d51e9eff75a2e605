// Dialog templates in the Windows 3.x binary form, as the resource compiler writes them. Reading
// is strict: a template that does not end inside its bytes, or names an unknown predefined class,
// is refused.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kx::platform {

// A name that a template gives as a string or as 0xFF and a 16-bit number.
struct TemplateName {
    std::string text;
    std::optional<WORD> ordinal;

    bool empty() const { return !ordinal && text.empty(); }
    // As the Windows calls take names: MAKEINTRESOURCE for a number. Valid while this lives.
    LPCSTR as_resource_name() const { return ordinal ? MAKEINTRESOURCE(*ordinal) : text.c_str(); }
};

struct DialogItem {
    SHORT x, y, cx, cy; // dialog units
    WORD id;
    DWORD style;
    std::string class_name; // "Button" ... "ComboBox" for a predefined class byte
    // The text as CreateWindow takes it: a string, or the three bytes 0xFF, low and high byte of a
    // resource number (icon statics), followed by the terminating zero.
    std::string text;
    std::vector<std::uint8_t> creation_data; // the count byte and the bytes it counts; empty: none
};

struct DialogTemplate {
    DWORD style;
    SHORT x, y, cx, cy; // dialog units
    TemplateName menu;
    TemplateName class_name; // empty: the system's dialog class
    std::string caption;
    WORD point_size = 0; // with DS_SETFONT
    std::string face;
    std::vector<DialogItem> items;
};

std::optional<DialogTemplate> parse_dialog_template(std::span<const std::uint8_t> bytes);

// The predefined class of a class byte (0x80 Button ... 0x85 ComboBox); null for any other byte.
const char* predefined_class_name(std::uint8_t class_byte);

} // namespace kx::platform
