// Windows bitmap files: a BITMAPFILEHEADER in front of a DIB.
#pragma once

#include "gdi/dib.h"

namespace kx::platform {

struct BmpFile {
    DibFormat format;
    ColourImage image;
};

// Reads a whole file's bytes; on failure the error says what is wrong and file is untouched.
DibError read_bmp(std::span<const BYTE> data, BmpFile& file);
// A file of the image at a depth (1, 4, 8 with the palette given, or 24).
std::vector<BYTE> write_bmp(const ColourImage& image, int bit_count, const std::vector<COLORREF>& palette);

} // namespace kx::platform
