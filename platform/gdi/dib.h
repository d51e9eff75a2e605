// Device-independent bitmaps: the header, colour table and bits of the Windows bitmap format,
// read with every check a malformed file needs and converted to plain colours.
#pragma once

#include <win/gdi.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kx::platform {

// Colours top down, row by row (COLORREF layout, 0x00BBGGRR).
struct ColourImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

struct DibFormat {
    int width = 0;
    int height = 0; // rows, always positive
    bool top_down = false;
    int bit_count = 0;
    DWORD compression = BI_RGB;
    std::vector<COLORREF> palette;
    DWORD masks[3] = {0, 0, 0}; // red, green, blue for 16 and 32 bits
    DWORD header_size = 0;
    std::size_t info_size = 0; // header, masks and colour table
    DWORD image_size = 0;      // biSizeImage
    LONG x_pels_per_meter = 0;
    LONG y_pels_per_meter = 0;
};

// The outcome of a reading step: empty when it went well, else what is wrong with the data.
using DibError = std::string;

// Reads a BITMAPINFO (or BITMAPCOREINFO) at the start of info. With pal_colours, colour table
// entries are 16-bit indices into the system palette (DIB_PAL_COLORS).
DibError parse_dib_info(std::span<const BYTE> info, bool pal_colours, DibFormat& format);
// Decodes bits laid out as format says.
DibError decode_dib_bits(const DibFormat& format, std::span<const BYTE> bits, ColourImage& image);
// The bytes of an uncompressed image of a format's size and depth.
std::size_t dib_stride(int width, int bit_count);

// An uncompressed DIB of an image: BITMAPINFOHEADER, colour table and bits, bottom up. Depths
// 1, 4 and 8 take the palette given; 24 takes none.
std::vector<BYTE> encode_dib(const ColourImage& image, int bit_count, const std::vector<COLORREF>& palette);

} // namespace kx::platform
