/*
 * Turns the raw bytes of an icon or cursor resource into a pair of GDI bitmaps. make_icon_bitmaps
 * takes the hot spot off the front of a cursor and hands the rest to from_dib, which checks the
 * header and the byte count before it copies the colour table or passes on any bits. The caller
 * owns the two bitmaps of a successful result and gives them back through delete_icon_bitmaps.
 */
#include "user/icon_image.h"

#include <windows.h>

#include <array>
#include <cstring>

namespace kx::platform {
namespace {

constexpr std::size_t hot_spot_size = 4;
constexpr LONG largest_side = 256;
constexpr DWORD most_colours = 256;

// The BITMAPINFO that CreateDIBitmap reads: a header and its colour table.
struct DibInfo {
    BITMAPINFOHEADER header;
    std::array<RGBQUAD, most_colours> colours;
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

DWORD stride(LONG width, WORD bits_pixel) {
    // Rows are padded to whole 32-bit units: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    return DWORD((width * bits_pixel + 31) / 32 * 4);
}

bool known_depth(WORD bits_pixel) {
    return bits_pixel == 1 || bits_pixel == 4 || bits_pixel == 8 || bits_pixel == 16 || bits_pixel == 24 ||
           bits_pixel == 32;
}

// The two bitmaps of a DIB of `height` rows of image followed by `height` rows of mask.
std::optional<IconBitmaps> from_dib(std::span<const std::uint8_t> dib) {
    DibInfo image{};
    if (dib.size() < sizeof image.header)
        return std::nullopt;
    std::memcpy(&image.header, dib.data(), sizeof image.header);
    BITMAPINFOHEADER& header = image.header;
    const LONG width = header.biWidth, height = header.biHeight / 2;
    // A zero biClrUsed stands for the full table of the depth: 4 bits give 16 entries, depths
    // above 8 none.
    const DWORD colours = header.biClrUsed         ? header.biClrUsed
                          : header.biBitCount <= 8 ? DWORD(1) << header.biBitCount
                                                   : 0;
    // These limits keep the size sums below small and the colour table copy inside its array. The
    // height must be even because it counts image and mask rows together.
    if (header.biSize < sizeof header || header.biSize > dib.size() || header.biCompression != BI_RGB ||
        !known_depth(header.biBitCount) || width <= 0 || width > largest_side || height <= 0 ||
        height > largest_side || header.biHeight % 2 || colours > most_colours)
        return std::nullopt;
    const std::size_t table = header.biSize + colours * sizeof(RGBQUAD);
    const std::size_t image_bytes = std::size_t(stride(width, header.biBitCount)) * std::size_t(height);
    const std::size_t mask_bytes = std::size_t(stride(width, 1)) * std::size_t(height);
    // A 32 by 32 image of 4 bits with a 40-byte header needs 40 + 64 for the table, 512 for the
    // image and 128 for the mask: 744 bytes.
    if (dib.size() < table + image_bytes + mask_bytes)
        return std::nullopt;
    std::memcpy(image.colours.data(), dib.data() + header.biSize, colours * sizeof(RGBQUAD));
    // From here the header describes the image half alone, with the colours directly behind it as
    // DibInfo lays them out.
    header.biSize = sizeof header;
    header.biHeight = height;
    header.biSizeImage = 0;

    DibInfo mask{};
    mask.header = header;
    mask.header.biBitCount = 1;
    mask.header.biClrUsed = 0;
    // Entry 0 stays black from the zero initialisation, so a set mask bit means white.
    mask.colours[1] = {255, 255, 255, 0};

    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC monochrome = CreateCompatibleDC(screen); // holds a monochrome bitmap: bitmaps made for it are too
    const std::uint8_t* bits = dib.data() + table;
    IconBitmaps bitmaps{
        CreateDIBitmap(screen, &header, CBM_INIT, bits, image.info(), DIB_RGB_COLORS),
        CreateDIBitmap(monochrome, &mask.header, CBM_INIT, bits + image_bytes, mask.info(), DIB_RGB_COLORS)};
    DeleteDC(monochrome);
    DeleteDC(screen);
    if (bitmaps.image && bitmaps.mask)
        return bitmaps;
    delete_icon_bitmaps(bitmaps);
    return std::nullopt;
}

} // namespace

std::optional<IconBitmaps> make_icon_bitmaps(std::span<const std::uint8_t> image, IconKind kind) {
    POINT hot_spot{0, 0};
    if (kind == IconKind::cursor) {
        if (image.size() < hot_spot_size)
            return std::nullopt;
        // The words are little-endian: bytes 16, 0, 8, 0 give the point (16, 8).
        hot_spot = POINT{image[0] | image[1] << 8, image[2] | image[3] << 8};
        image = image.subspan(hot_spot_size);
    }
    auto bitmaps = from_dib(image);
    if (bitmaps)
        bitmaps->hot_spot = hot_spot;
    return bitmaps;
}

void delete_icon_bitmaps(const IconBitmaps& bitmaps) {
    if (bitmaps.image)
        DeleteObject(bitmaps.image);
    if (bitmaps.mask)
        DeleteObject(bitmaps.mask);
}

} // namespace kx::platform
