// Bitmap files from the input: the reader must refuse what is malformed without reading out of
// bounds, and whatever it accepts must be a whole picture of the size its header gives. The same
// bytes, past a file header's 14, also go the way of a bitmap resource: into a module's resources
// and through LoadBitmap, which must make a bitmap exactly when the packed DIB reads.
#include "gdi/bmp_file.h"

#include <kxhost.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

namespace p = kx::platform;

const kxhost::ImageRegistration bitmaps_module{
    kxhost::ModuleImage{.name = "BMPFUZZ", .kind = kxhost::ModuleKind::library}};

kxhost::Session& session() {
    static kxhost::Session* booted =
        new kxhost::Session(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time});
    return *booted;
}

void require(bool condition) {
    if (!condition)
        std::abort();
}

// A resource image of one bitmap, number 1, holding the packed DIB.
std::vector<std::uint8_t> bitmap_resource(std::span<const BYTE> packed) {
    std::vector<std::uint8_t> image = {0xFF, 2, 0, 0xFF, 1, 0, 0x30, 0x10};
    for (int shift = 0; shift < 32; shift += 8)
        image.push_back(std::uint8_t(packed.size() >> shift));
    image.insert(image.end(), packed.begin(), packed.end());
    return image;
}

void load_as_resource(std::span<const BYTE> packed) {
    p::DibFormat format;
    p::DibError error = p::parse_dib_info(packed, false, format);
    p::ColourImage image;
    std::span<const BYTE> bits;
    if (error.empty())
        error = p::dib_bits_within(format, packed.subspan(format.info_size), bits);
    if (error.empty())
        error = p::decode_dib_bits(format, bits, image);

    session();
    const std::vector<std::uint8_t> resources = bitmap_resource(packed);
    kxhost::register_resources("BMPFUZZ", resources);
    HINSTANCE module = session().load_library("BMPFUZZ");
    HBITMAP bitmap = LoadBitmap(module, MAKEINTRESOURCE(1));
    require(bool(bitmap) == error.empty());
    if (bitmap) {
        BITMAP shape{};
        GetObject(bitmap, sizeof shape, &shape);
        require(shape.bmWidth == format.width && shape.bmHeight == format.height);
        DeleteObject(bitmap);
    }
    session().free_library(module);
    kxhost::register_resources("BMPFUZZ", {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const BYTE> bytes(data, size);
    p::BmpFile file;
    p::DibError error = p::read_bmp(bytes, file);
    if (error.empty())
        require(file.image.pixels.size() == std::size_t(file.image.width) * std::size_t(file.image.height));
    if (size > sizeof(BITMAPFILEHEADER))
        load_as_resource(bytes.subspan(sizeof(BITMAPFILEHEADER)));
    return 0;
}
