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

// The one reader of BITMAPINFO (and BITMAPCOREINFO) headers, behind bitmap files, bitmap
// resources and the DIB calls alike. Masks follow a header too short to hold them (three, or four
// for alpha bit fields); a colour table holds biClrUsed entries (2^bits when 0, always 2^bits
// after a core header), of which the first 2^bits give the colours; the header, masks and table
// fit in 64 KB, as in Windows 3.x. With pal_colours, colour table entries are 16-bit indices into
// the system palette (DIB_PAL_COLORS).
DibError parse_dib_info(std::span<const BYTE> info, bool pal_colours, DibFormat& format);
// The same for a BITMAPINFO that a caller hands over without its size: its header tells how far it
// reaches, as Windows takes it.
DibError parse_dib_info(const BITMAPINFO* info, bool pal_colours, DibFormat& format);
// The bits of a DIB among the bytes that follow its info in a file or a resource: a compressed
// image's end where biSizeImage puts it when that lies within them. An uncompressed image whose
// biSizeImage reaches past them is refused.
DibError dib_bits_within(const DibFormat& format, std::span<const BYTE> following,
                         std::span<const BYTE>& bits);
// The width and height that a BITMAPINFOHEADER or BITMAPCOREHEADER gives (rows always positive);
// false for a header of neither kind.
bool dib_dimensions(const BITMAPINFOHEADER* header, int& width, int& height);
// Decodes bits laid out as format says. Uncompressed bits must all be there, so that the pixels
// made are bounded by the data; a compressed (RLE) bitmap may have at most 2^20 pixels plus 256
// for each byte of its data (runs give at most 127.5), so that a small file cannot ask for a
// huge picture: 4 bytes a pixel here and at most as many in the bitmap made from it.
DibError decode_dib_bits(const DibFormat& format, std::span<const BYTE> bits, ColourImage& image);
// The bytes of an uncompressed image of a format's size and depth.
std::size_t dib_stride(int width, int bit_count);

// An uncompressed DIB of an image: BITMAPINFOHEADER, colour table and bits, bottom up. Depths
// 1, 4 and 8 take the palette given; 24 takes none.
std::vector<BYTE> encode_dib(const ColourImage& image, int bit_count, const std::vector<COLORREF>& palette);

} // namespace kx::platform
