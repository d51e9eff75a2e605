// Dialog templates in the Windows 3.x binary form, built byte by byte for the tests that hand
// templates to the Indirect calls or to the reader itself.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dlgtest {

using Bytes = std::vector<std::uint8_t>;

struct ItemBytes {
    std::string class_name; // a name, or one byte 0x80 ... 0x85 written as "\x80" ...
    std::string text;       // a string, or "\xFF" and the two bytes of a number
    WORD id = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
    SHORT x = 0, y = 0, cx = 40, cy = 12;
    Bytes creation_data; // without the count byte
};

struct TemplateBytes {
    DWORD style = WS_POPUP | WS_CAPTION;
    SHORT x = 10, y = 10, cx = 100, cy = 60;
    std::string menu;       // a name, or "\xFF" and the two bytes of a number
    std::string class_name; // empty: the system's dialog class
    std::string caption = "Built";
    WORD point_size = 0; // with DS_SETFONT in the style
    std::string face;
    std::vector<ItemBytes> items;

    Bytes bytes() const;
};

// A movable global block holding the bytes, as DialogBoxIndirect takes it.
HGLOBAL global_copy(const Bytes& bytes);

} // namespace dlgtest
