// Device-dependent bitmaps and their conversion to and from device-independent ones.
#include "entry_points.h"
#include "gdi/ddb_layout.h"
#include "gdi/dib_bitmap.h"
#include "gdi/gdi_state.h"

#include <cstring>

using namespace kx::platform;

namespace {

// An empty optional becomes a null handle, so callers can pass make_bitmap's result straight in
// and a refused size reaches the application as a failed call.
HBITMAP add_bitmap(std::optional<BitmapObject> bitmap) {
    return bitmap ? HBITMAP(add_object(GdiObject{std::move(*bitmap)}).value()) : HBITMAP();
}

// The format of the bitmaps compatible with a DC: a memory DC's are those of the bitmap it
// holds (so monochrome for a new one), every other DC's those of the screen.
std::optional<PixelFormat> compatible_format(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return std::nullopt;
    return dc_format(*dc);
}

// Reads a caller's BITMAPINFO and the bits that go with it: all rows, or the first lines of an
// uncompressed DIB.
DibError read_dib(const BITMAPINFO* info, const void* bits, UINT usage, DibFormat& format, ColourImage& image,
                  int lines = -1) {
    if (!info || !bits)
        return "no bitmap info or bits";
    DibError e = parse_dib_info(info, usage == DIB_PAL_COLORS, format);
    if (!e.empty())
        return e;
    bool compressed = format.compression == BI_RLE4 || format.compression == BI_RLE8;
    // Given 10 lines of a 100-row DIB, the height becomes 10, so the extent computed below covers
    // only the rows supplied. Run-length data has no fixed row size to cut at, so it keeps its
    // full height; a negative count means all rows.
    if (lines >= 0 && !compressed)
        format.height = std::min(format.height, lines);
    if (format.height == 0)
        return "no scan lines";
    // The caller's pointer comes without a length, so the extent is worked out from the parsed
    // format and the buffer must be readable that far.
    return decode_dib_bits(format, {static_cast<const BYTE*>(bits), dib_bits_extent(format)}, image);
}

} // namespace

HBITMAP kx::api::CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (width == 0 || height == 0) // as Windows answers an empty size, whatever the format
        return add_bitmap(make_bitmap(1, 1, PixelFormat::mono));
    auto format = ddb_format(int(planes), int(bits_per_pixel));
    if (!format)
        return HBITMAP();
    auto bitmap = make_bitmap(width, height, *format);
    // No length comes with the bits, so the buffer must hold the full ddb_size of the new bitmap.
    if (bitmap && bits)
        ddb_write(*bitmap, static_cast<const BYTE*>(bits), ddb_size(*bitmap));
    return add_bitmap(std::move(bitmap));
}

HBITMAP kx::api::CreateBitmapIndirect(const BITMAP* bitmap) {
    if (!bitmap)
        return HBITMAP();
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                        bitmap->bmBits);
}

HBITMAP kx::api::CreateCompatibleBitmap(HDC hdc, int width, int height) {
    // The DC is checked before the size, so an unknown DC fails even for an empty size, while a
    // known one then gets a monochrome bitmap whatever its own format.
    auto format = compatible_format(hdc);
    if (!format)
        return HBITMAP();
    if (width == 0 || height == 0)
        return add_bitmap(make_bitmap(1, 1, PixelFormat::mono));
    return add_bitmap(make_bitmap(width, height, *format));
}

HBITMAP kx::api::CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                const BITMAPINFO* info, UINT usage) {
    auto format = compatible_format(hdc);
    if (!format || !header)
        return HBITMAP();
    // The bits are read first: a bitmap is made only for a DIB that holds together.
    DibFormat dib;
    ColourImage image;
    if ((init & CBM_INIT) && !read_dib(info, bits, usage, dib, image).empty())
        return HBITMAP();
    int width;
    int height;
    // The size comes from header while the image was decoded through info, so the two need not
    // agree.
    if (!dib_dimensions(header, width, height))
        return HBITMAP();
    auto bitmap = make_bitmap(width, height, *format);
    if (!bitmap)
        return HBITMAP();
    if (init & CBM_INIT)
        put_colours(*bitmap, image);
    return add_bitmap(std::move(bitmap));
}

LONG kx::api::GetBitmapBits(HBITMAP handle, LONG count, void* bits) {
    auto* bitmap = find_object_as<BitmapObject>(handle);
    // The signed count is tested before the cast, since -1 as a DWORD would be 4294967295 and copy
    // out the whole bitmap.
    if (!bitmap || !bits || count <= 0)
        return 0;
    return LONG(ddb_read(*bitmap, static_cast<BYTE*>(bits), DWORD(count)));
}

LONG kx::api::SetBitmapBits(HBITMAP handle, DWORD count, const void* bits) {
    auto* bitmap = find_object_as<BitmapObject>(handle);
    if (!bitmap || !bits)
        return 0;
    return LONG(ddb_write(*bitmap, static_cast<const BYTE*>(bits), count));
}

int kx::api::GetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                       UINT usage) {
    auto* bitmap = find_object_as<BitmapObject>(handle);
    // The DC only has to exist; nothing else is taken from it. A biSize under 40 rules out the
    // 12-byte core header, whose fields lie at other offsets.
    if (!find_dc(hdc) || !bitmap || !info || info->bmiHeader.biSize < 40)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    int width = bitmap->surface.width;
    int height = bitmap->surface.height;
    if (h.biBitCount == 0)
        h.biBitCount = bitmap->surface.format == PixelFormat::mono    ? 1
                       : bitmap->surface.format == PixelFormat::vga16 ? 4
                                                                      : 24;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
        return 0;
    // It stays empty at 24 bits, which makes biClrUsed 0 and leaves no table to skip. At 8 bits it
    // still has only the 16 VGA colours.
    std::vector<COLORREF> palette;
    if (h.biBitCount == 1)
        palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
    else if (h.biBitCount <= 8)
        palette.assign(vga_palette(), vga_palette() + 16);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(dib_stride(width, h.biBitCount) * std::size_t(height));
    h.biClrUsed = DWORD(palette.size());
    h.biClrImportant = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        RGBQUAD& q = info->bmiColors[i];
        q = {GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
        if (usage == DIB_PAL_COLORS)
            reinterpret_cast<WORD*>(info->bmiColors)[i] = WORD(i);
    }
    // The header is already filled in, so a start beyond the last row still reports the format.
    // Comparing unsigned keeps a huge start from turning negative.
    if (start >= UINT(height))
        return 0;
    // With a height of 10, start 8 and 5 lines, only 2 rows remain to be copied.
    int count = std::min<int>(int(lines), height - int(start));
    if (!bits)
        return count;
    std::vector<BYTE> dib = encode_dib(get_colours(*bitmap), h.biBitCount, palette);
    std::size_t stride = dib_stride(width, h.biBitCount);
    // The encoded DIB is a 40-byte header, four bytes per colour, then the rows. For a bitmap 10
    // wide at 4 bits the stride is 8, so start 2 gives 40 + 64 + 16 = 120.
    std::size_t offset = 40 + palette.size() * 4 + std::size_t(start) * stride;
    std::memcpy(bits, dib.data() + offset, std::size_t(count) * stride);
    return count;
}

int kx::api::SetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    auto* bitmap = find_object_as<BitmapObject>(handle);
    if (!find_dc(hdc) || !bitmap)
        return 0;
    DibFormat format;
    ColourImage image;
    if (!read_dib(info, bits, usage, format, image, int(lines)).empty())
        return 0;
    // Scan lines count from the bottom: the bits hold DIB rows start .. start + lines - 1, which
    // land on the same rows of the bitmap counted from its bottom.
    Surface& s = bitmap->surface;
    int count = 0;
    for (int k = 0; k < image.height; ++k) {
        int y = image.height - 1 - k;
        // With a bitmap 10 high, start 2 and 4 rows, k = 0 takes image row 3 to bitmap row 7, and
        // k = 3 takes image row 0 to row 4.
        int target_y = s.height - 1 - (int(start) + k);
        // The target only moves upwards as k grows, so once it passes the top no later row can
        // fit. The returned count leaves those rows out.
        if (target_y < 0)
            break;
        for (int x = 0; x < std::min(s.width, image.width); ++x)
            s.row(target_y)[x] = pixel_from_colour(
                s.format, image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)]);
        ++count;
    }
    return count;
}

DWORD kx::api::GetBitmapDimension(HBITMAP handle) {
    auto* bitmap = find_object_as<BitmapObject>(handle);
    // Width goes in the low word and height in the high one, each cut to 16 bits: 100 by 200 gives
    // 0x00C80064. A result of 0 means either an unknown handle or a dimension never set.
    return bitmap ? DWORD(MAKELONG(WORD(bitmap->dimension.cx), WORD(bitmap->dimension.cy))) : 0;
}

DWORD kx::api::SetBitmapDimension(HBITMAP handle, int width, int height) {
    auto* bitmap = find_object_as<BitmapObject>(handle);
    if (!bitmap)
        return 0;
    DWORD previous = DWORD(MAKELONG(WORD(bitmap->dimension.cx), WORD(bitmap->dimension.cy)));
    bitmap->dimension = {width, height};
    return previous;
}
