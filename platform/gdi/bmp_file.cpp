/*
 * Converts between the bytes of a bitmap file and a decoded colour image. Reading checks the file
 * header, then the DIB header, then where the bits lie, and only then decodes, because each step
 * relies on sizes the one before has checked. Writing puts a file header in front of an encoded
 * DIB.
 */
#include "gdi/bmp_file.h"

#include <cstring>

namespace kx::platform {

DibError read_bmp(std::span<const BYTE> data, BmpFile& file) {
    if (data.size() < sizeof(BITMAPFILEHEADER))
        return "file is too short for a bitmap file header";
    BITMAPFILEHEADER header;
    std::memcpy(&header, data.data(), sizeof header);
    if (header.bfType != 0x4D42)
        return "file does not start with \"BM\"";
    // Only a file shorter than bfSize is refused; extra bytes at the end are accepted.
    if (header.bfSize > data.size())
        return "file is shorter than its header says (" + std::to_string(data.size()) + " of " +
               std::to_string(header.bfSize) + " bytes)";
    std::span<const BYTE> dib = data.subspan(sizeof header);
    BmpFile read;
    if (DibError e = parse_dib_info(dib, false, read.format); !e.empty())
        return e;
    // A gap between the colour table and the bits is allowed, but an overlap is not. The upper
    // limit also keeps the subspan below within the data.
    if (header.bfOffBits < sizeof header + read.format.info_size || header.bfOffBits > data.size())
        return "bitmap bits offset " + std::to_string(header.bfOffBits) + " lies outside the file";
    std::span<const BYTE> bits;
    if (DibError e = dib_bits_within(read.format, data.subspan(header.bfOffBits), bits); !e.empty())
        return e;
    if (DibError e = decode_dib_bits(read.format, bits, read.image); !e.empty())
        return e;
    file = std::move(read);
    return {};
}

std::vector<BYTE> write_bmp(const ColourImage& image, int bit_count, const std::vector<COLORREF>& palette) {
    std::vector<BYTE> dib = encode_dib(image, bit_count, palette);
    std::size_t table = bit_count <= 8 ? palette.size() * 4 : 0;
    // The bits offset is 14 + 40 + table, so a 4-bit image with 16 colours has its bits at 118.
    BITMAPFILEHEADER header{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + dib.size()), 0, 0,
                            DWORD(sizeof(BITMAPFILEHEADER) + 40 + table)};
    std::vector<BYTE> out(sizeof header + dib.size());
    std::memcpy(out.data(), &header, sizeof header);
    std::memcpy(out.data() + sizeof header, dib.data(), dib.size());
    return out;
}

} // namespace kx::platform
