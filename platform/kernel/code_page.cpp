/*
 * Converts text between code page 1252 and UTF-8 one character at a time, by way of its Unicode
 * code point. Bytes 0x80 to 0x9F go through a table of 32 entries; the other bytes equal their
 * code points.
 */
#include "kernel/code_page.h"

#include <array>

namespace kx::platform {
namespace {

// The bytes 0x80 to 0x9F; the five that the code page leaves free stand for the same C1 controls.
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byte_of_unicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return char(c);
    // The index in the table is the byte's distance from 0x80: 0x2122 stands at index 25 and gives
    // 0x99.
    for (std::size_t i = 0; i < high_controls.size(); ++i)
        if (high_controls[i] == c)
            return char(0x80 + i);
    return '?';
}

// Three bytes are enough, since the largest code point that unicode_of_1252 yields is 0x2122. For
// example, 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t unicode_of_1252(BYTE c) {
    return c >= 0x80 && c < 0xA0 ? high_controls[c - 0x80] : char32_t(c);
}

std::string utf8_of_1252(std::string_view text) {
    std::string out;
    for (char c : text)
        append_utf8(out, unicode_of_1252(BYTE(c)));
    return out;
}

std::string text_1252_of_utf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // The shift leaves the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t c = length == 1 ? lead : length ? char32_t(lead & (0x7F >> length)) : 0;
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool well_formed = length > 0 && i + std::size_t(length) <= text.size();
        for (int k = 1; well_formed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            well_formed = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out += well_formed ? byte_of_unicode(c) : '?';
        // Only one byte is skipped after an error, so a good character behind it survives: E2 41
        // gives "?A".
        i += well_formed ? std::size_t(length) : 1;
    }
    return out;
}

} // namespace kx::platform
