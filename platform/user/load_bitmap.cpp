// Bitmap resources: a packed DIB (header, colour table, bits) made into a bitmap for the screen.
#include <win/gdi.h>
#include <win/resource.h>
#include <win/user.h>

#include <cstring>

namespace {

constexpr DWORD core_header_size = 12;

// Bytes of the header and colour table in front of the bits; 0 when the header is not understood.
DWORD InfoSize(const BYTE* data, DWORD size) {
    DWORD header_size;
    if (size < sizeof header_size)
        return 0;
    std::memcpy(&header_size, data, sizeof header_size);
    if (header_size > size)
        return 0;
    if (header_size == core_header_size) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, data, sizeof core);
        return core.bcBitCount <= 8 ? header_size + (DWORD(1) << core.bcBitCount) * sizeof(RGBTRIPLE)
                                    : header_size;
    }
    if (header_size < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER info;
    std::memcpy(&info, data, sizeof info);
    DWORD colours = info.biClrUsed;
    if (colours == 0 && info.biBitCount <= 8)
        colours = DWORD(1) << info.biBitCount;
    DWORD masks = info.biCompression == BI_BITFIELDS && header_size == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    return header_size + masks + colours * sizeof(RGBQUAD);
}

// The header as a BITMAPINFOHEADER, whatever form the resource has.
BITMAPINFOHEADER InfoHeader(const BYTE* data) {
    DWORD header_size;
    std::memcpy(&header_size, data, sizeof header_size);
    BITMAPINFOHEADER info{};
    if (header_size == core_header_size) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, data, sizeof core);
        info.biSize = sizeof info;
        info.biWidth = core.bcWidth;
        info.biHeight = core.bcHeight;
        info.biPlanes = core.bcPlanes;
        info.biBitCount = core.bcBitCount;
    } else {
        std::memcpy(&info, data, sizeof info);
    }
    return info;
}

// Whether the bits after the header lie within the resource.
bool BitsFit(const BITMAPINFOHEADER& header, DWORD available) {
    if (header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8)
        return header.biSizeImage <= available;
    const std::uint64_t stride =
        (std::uint64_t(header.biWidth < 0 ? 0 : header.biWidth) * header.biBitCount + 31) / 32 * 4;
    const std::uint64_t rows = header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight;
    return stride * rows <= available;
}

// A bitmap of a packed DIB of `size` bytes; none when the DIB does not fit in them.
HBITMAP FromPackedDib(const BYTE* data, DWORD size) {
    const DWORD info_size = InfoSize(data, size);
    if (info_size == 0 || info_size >= size)
        return HBITMAP();
    const BITMAPINFOHEADER header = InfoHeader(data);
    if (!BitsFit(header, size - info_size))
        return HBITMAP();
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // A memory DC holds a monochrome bitmap until another is selected: bitmaps made for it are
    // monochrome.
    HDC target = header.biBitCount == 1 ? CreateCompatibleDC(screen) : screen;
    HBITMAP bitmap = CreateDIBitmap(target, &header, CBM_INIT, data + info_size,
                                    reinterpret_cast<const BITMAPINFO*>(data), DIB_RGB_COLORS);
    if (target != screen)
        DeleteDC(target);
    DeleteDC(screen);
    return bitmap;
}

} // namespace

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR bitmapName) {
    HRSRC resource = FindResource(instance, bitmapName, RT_BITMAP);
    if (!resource)
        return HBITMAP();
    HGLOBAL loaded = LoadResource(instance, resource);
    const auto* data = static_cast<const BYTE*>(LockResource(loaded));
    HBITMAP bitmap = data ? FromPackedDib(data, SizeofResource(instance, resource)) : HBITMAP();
    UnlockResource(loaded);
    FreeResource(loaded);
    return bitmap;
}
