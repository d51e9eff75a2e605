#include "user/icon_directory.h"

#include <windows.h>

#include <bit>
#include <cstdlib>
#include <tuple>

namespace kx::platform {
namespace {

constexpr std::size_t header_size = 6;
constexpr std::size_t entry_size = 14;

WORD word_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<WORD>(bytes[at] | bytes[at + 1] << 8);
}

struct Entry {
    int width;
    int height;
    int bits_pixel;
    WORD ordinal;
};

// An icon entry: width, height and colour count bytes, a reserved byte, planes and bit count.
// A cursor entry: width, twice the height (image and mask), planes and bit count as words.
Entry entry_at(std::span<const std::uint8_t> entry, IconKind kind) {
    const int bits = word_at(entry, 4) * word_at(entry, 6);
    const WORD ordinal = word_at(entry, 12);
    if (kind == IconKind::cursor)
        return {word_at(entry, 0), word_at(entry, 2) / 2, bits, ordinal};
    const int colours = entry[2];
    const int bits_from_colours = colours ? std::bit_width(unsigned(colours - 1)) : 8;
    return {entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256, bits ? bits : bits_from_colours, ordinal};
}

// Smaller is better: the distance in size, then colours the display can show, most first.
auto rank(const Entry& entry, const ImageWanted& wanted) {
    const int distance = std::abs(entry.width - wanted.width) + std::abs(entry.height - wanted.height);
    const bool shown = entry.bits_pixel <= wanted.bits_pixel;
    return std::tuple(distance, !shown, shown ? -entry.bits_pixel : entry.bits_pixel);
}

} // namespace

ImageWanted image_for_display(IconKind kind) {
    HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    const int bits_pixel = GetDeviceCaps(display, BITSPIXEL) * GetDeviceCaps(display, PLANES);
    DeleteDC(display);
    const bool icon = kind == IconKind::icon;
    return {GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR),
            GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR), bits_pixel};
}

std::optional<WORD> best_image(std::span<const std::uint8_t> directory, IconKind kind,
                               const ImageWanted& wanted) {
    const WORD type = kind == IconKind::icon ? 1 : 2;
    if (directory.size() < header_size || word_at(directory, 0) != 0 || word_at(directory, 2) != type)
        return std::nullopt;
    const std::size_t count = word_at(directory, 4);
    if (count == 0 || directory.size() < header_size + count * entry_size)
        return std::nullopt;
    std::optional<Entry> best;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = entry_at(directory.subspan(header_size + i * entry_size, entry_size), kind);
        if (!best || rank(entry, wanted) < rank(*best, wanted))
            best = entry;
    }
    return best->ordinal;
}

} // namespace kx::platform
