// A bitmap: a GDI bitmap loaded from a resource or made from bits, which travels as renderable data
// (its CF_BITMAP form is a duplicate handle).
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxrender.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxsize.h>

#include <windows.h>

#include <cstdint>

class KxDisplayDevice;
class KxModule;

// Set on a bitmap taken from the clipboard: its handle is not deleted either.
constexpr unsigned short KX_BITMAP_FROM_CLIPBOARD = 0x0010;

class KXCORE_API KxBitmap : public KxRenderableData {
public:
    // A bitmap resource, from the identifier's module or else from `module`.
    KxBitmap(const KxResID& id, KxModule* module);
    // A bitmap of the given format; bits in the platform's device-dependent layout, or null.
    KxBitmap(const KxSize& size, unsigned short planes, unsigned short bitsPerPixel,
             const unsigned char* bits, KxModule* module);
    // A bitmap compatible with the device (the screen when null): white, or the given bits.
    KxBitmap(const KxSize& size, KxDisplayDevice* device, const unsigned char* bits, KxModule* module);
    // No handle.
    explicit KxBitmap(KxModule* module);
    // Duplicates the other's bitmap.
    KxBitmap(const KxBitmap& other);
    KxBitmap& operator=(const KxBitmap& other);
    ~KxBitmap() override;

    HBITMAP GetHandle() const { return hHandle; }
    KxModule* GetModule() const { return opModule; }
    const KxResID& GetResID() const { return oResID; }

    // From the bitmap's description; zeros without handle.
    KxSize GetSize() const;
    unsigned short GetPlanes() const;
    unsigned short GetPixBits() const;
    // Bytes of the bits: bytes per row * height * planes.
    std::uint32_t GetByteCnt() const;
    std::int32_t GetBits(unsigned char* buffer) const;
    std::int32_t SetBits(const unsigned char* buffer);

    KxRenderableData* Dup() override;
    // Zeroes the bits.
    int Clear(int release) override;
    // CF_BITMAP, the default and the file format.
    int IsRenderable(const KxFormat& format) override;
    // CF_BITMAP and the default format give a duplicate handle (2 bytes); other formats the text
    // "(bitmap)".
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format) override;
    std::uint32_t GetLen(const KxFormat& format) override;
    // Takes a duplicate of the bitmap handle in the first word of the data.
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override;

    // The resource identifier; for a bitmap not loaded from a resource also the size, planes, bits per
    // pixel, byte count and bits.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    bool GetDescription(BITMAP& bitmap) const;
    bool NamesResource() const;
    int LoadResource(KxModule* fallback);
    // A copy of a bitmap through its bits; none (reported) on failure.
    HBITMAP Duplicate(HBITMAP source);
    void DeleteHandle();

    HBITMAP hHandle;
    KxModule* opModule;
    KxResID oResID;
};
