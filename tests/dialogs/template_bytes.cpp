/*
 * Turns a template description into the byte stream that a reader of binary dialog templates
 * takes, and copies such bytes into a global block. TemplateBytes::bytes makes one forward pass
 * without padding, header first and then the items, so the order of its writes is the format.
 * Numbers go through word and dword, low byte first, and strings through name.
 */
#include "template_bytes.h"

#include <cstring>

namespace dlgtest {
namespace {

void word(Bytes& out, WORD value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void dword(Bytes& out, DWORD value) {
    word(out, LOWORD(value));
    word(out, HIWORD(value));
}

// A string with its terminating zero, or the three bytes of 0xFF and a number as they stand.
void name(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    // The size is tested first, so text[0] is read only from three bytes. An empty string becomes
    // a single zero.
    if (text.size() != 3 || static_cast<std::uint8_t>(text[0]) != 0xFF)
        out.push_back(0);
}

} // namespace

Bytes TemplateBytes::bytes() const {
    Bytes out;
    dword(out, style);
    // The count has one byte, so 255 items is the limit.
    out.push_back(static_cast<std::uint8_t>(items.size()));
    for (SHORT v : {x, y, cx, cy})
        word(out, static_cast<WORD>(v));
    name(out, menu);
    name(out, class_name);
    name(out, caption);
    // The font fields are left out entirely without DS_SETFONT.
    if (style & DS_SETFONT) {
        word(out, point_size);
        name(out, face);
    }
    for (const ItemBytes& item : items) {
        for (SHORT v : {item.x, item.y, item.cx, item.cy})
            word(out, static_cast<WORD>(v));
        word(out, item.id);
        dword(out, item.style);
        // A predefined class is one byte with no terminator: "\x82" goes out as 0x82 alone.
        if (item.class_name.size() == 1 && static_cast<std::uint8_t>(item.class_name[0]) >= 0x80)
            out.push_back(static_cast<std::uint8_t>(item.class_name[0]));
        else
            name(out, item.class_name);
        name(out, item.text);
        out.push_back(static_cast<std::uint8_t>(item.creation_data.size()));
        out.insert(out.end(), item.creation_data.begin(), item.creation_data.end());
    }
    return out;
}

HGLOBAL global_copy(const Bytes& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

} // namespace dlgtest
