// Bitmap files from the input: the reader must refuse what is malformed without reading out of
// bounds, and whatever it accepts must be a whole picture of the size its header gives. The same
// bytes, past a file header's 14, also go through the packed-DIB path that bitmap resources take.
#include "gdi/bmp_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace p = kx::platform;
    std::span<const BYTE> bytes(data, size);
    p::BmpFile file;
    p::DibError error = p::read_bmp(bytes, file);
    if (error.empty() &&
        file.image.pixels.size() != std::size_t(file.image.width) * std::size_t(file.image.height))
        std::abort();

    if (size > sizeof(BITMAPFILEHEADER)) {
        std::span<const BYTE> packed = bytes.subspan(sizeof(BITMAPFILEHEADER));
        p::DibFormat format;
        if (p::parse_dib_info(packed, false, format).empty()) {
            p::ColourImage image;
            if (p::decode_dib_bits(format, packed.subspan(format.info_size), image).empty() &&
                image.pixels.size() != std::size_t(format.width) * std::size_t(format.height))
                std::abort();
        }
    }
    return 0;
}
