/*
 * Wraps a GDI bitmap handle obtained from a resource, from bits or by copying another bitmap.
 * Size, planes and depth are not cached: the queries ask GDI for the description each time.
 * Copying, assignment and data exchange go through Duplicate, so that objects do not share a
 * handle, and DeleteHandle drops the present handle before another takes its place. Save and Load
 * keep either the resource identifier or the bits themselves.
 */
#include <kx/core/gfx/kxbitmap.h>

#include "gfx/kxdesktopdc.h"
#include <kx/core/app/kxmodule.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr char text_form[] = "(bitmap)";
// Bitmap handles travel through data buffers as one 16-bit word.
constexpr std::uint32_t handle_size = sizeof(WORD);

// Gives null instead of throwing when memory is short, so callers must test the result. A size of
// 0 still yields a block of one byte, which keeps null as the sign of failure alone.
std::unique_ptr<unsigned char[]> AllocBlock(std::uint32_t size) {
    return std::unique_ptr<unsigned char[]>(
        new (std::nothrow) unsigned char[std::max<std::uint32_t>(size, 1)]);
}

bool IsHandleFormat(const KxFormat& format) {
    return format.GetID() == CF_BITMAP || format.GetID() == KX_FORMAT_DEFAULT;
}

// A bitmap made white through a memory DC.
void Whiten(HDC compatible, HBITMAP bitmap, const KxSize& size) {
    const HDC memory = CreateCompatibleDC(compatible);
    // The DC's former bitmap is put back before DeleteDC, so that the new bitmap is no longer
    // selected anywhere when its owner comes to use or delete it.
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, size.GetWidth(), size.GetHeight(), WHITENESS);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

} // namespace

// A failed load is only reported: the object then exists without a handle, which callers can find
// out through GetHandle.
KxBitmap::KxBitmap(const KxResID& id, KxModule* module)
    : KxRenderableData(KX_TYPE_BITMAP, 0), opModule(module), oResID(id) {
    LoadResource(module);
}

KxBitmap::KxBitmap(const KxSize& size, unsigned short planes, unsigned short bitsPerPixel,
                   const unsigned char* bits, KxModule* module)
    : KxRenderableData(KX_TYPE_BITMAP, 0), opModule(module) {
    hHandle = CreateBitmap(size.GetWidth(), size.GetHeight(), planes, bitsPerPixel, bits);
    if (!hHandle)
        DispObjectMsg("Unable to create custom bitmap.");
}

KxBitmap::KxBitmap(const KxSize& size, KxDisplayDevice* device, const unsigned char* bits, KxModule* module)
    : KxRenderableData(KX_TYPE_BITMAP, 0), opModule(module) {
    auto make = [&](HDC hdc) {
        hHandle = CreateCompatibleBitmap(hdc, size.GetWidth(), size.GetHeight());
        if (!hHandle)
            return;
        // GDI leaves the contents of a new compatible bitmap undefined, hence the whitening when
        // no bits are given. The caller's bits must cover GetByteCnt bytes, a count known only
        // once the bitmap exists.
        if (bits)
            SetBitmapBits(hHandle, GetByteCnt(), bits);
        else
            Whiten(hdc, hHandle, size);
    };
    if (device) {
        // The device's DC is valid only between SelectDC and ReleaseDC, so the bitmap is made and
        // filled within that pair.
        device->SelectDC();
        make(device->GetDC());
        device->ReleaseDC();
    } else {
        const KxDesktopDC desktop;
        make(desktop.Get());
    }
    if (!hHandle)
        DispObjectMsg("Unable to create custom compatible bitmap.");
}

KxBitmap::KxBitmap(KxModule* module) : KxRenderableData(KX_TYPE_BITMAP, 0), opModule(module) {}

KxBitmap::KxBitmap(const KxBitmap& other)
    : KxRenderableData(other), opModule(other.opModule), oResID(other.oResID) {
    hHandle = Duplicate(other.hHandle);
}

KxBitmap& KxBitmap::operator=(const KxBitmap& other) {
    // Without this test, self-assignment would delete the very bitmap that is to be duplicated.
    if (this == &other)
        return *this;
    DeleteHandle();
    opModule = other.opModule;
    oResID = other.oResID;
    hHandle = Duplicate(other.hHandle);
    return *this;
}

KxBitmap::~KxBitmap() {
    DeleteHandle();
}

// Two flags mark a handle that belongs to someone else. Such a handle is forgotten but not
// deleted; in both cases the object ends without a handle, so a second call does nothing.
void KxBitmap::DeleteHandle() {
    if (hHandle && !(wFlags & (KX_DATA_NOT_OWNED | KX_BITMAP_FROM_CLIPBOARD)))
        DeleteObject(hHandle);
    hHandle = HBITMAP();
}

// ----- Description and bits ----------------------------------------------------------------------

bool KxBitmap::GetDescription(BITMAP& bitmap) const {
    // Cleared first, so that callers ignoring the result, such as GetSize, read zeros when there
    // is no handle.
    bitmap = BITMAP{};
    return hHandle && GetObject(hHandle, sizeof bitmap, &bitmap) != 0;
}

KxSize KxBitmap::GetSize() const {
    BITMAP bitmap;
    GetDescription(bitmap);
    return KxSize(bitmap.bmWidth, bitmap.bmHeight);
}

unsigned short KxBitmap::GetPlanes() const {
    BITMAP bitmap;
    GetDescription(bitmap);
    return bitmap.bmPlanes;
}

unsigned short KxBitmap::GetPixBits() const {
    BITMAP bitmap;
    GetDescription(bitmap);
    return bitmap.bmBitsPixel;
}

std::uint32_t KxBitmap::GetByteCnt() const {
    BITMAP bitmap;
    if (!GetDescription(bitmap))
        return 0;
    // Rows of a device-dependent bitmap are padded to 16 bits. A monochrome bitmap of 10 by 4
    // pixels has 2 bytes per row and so 2 * 4 * 1 = 8 bytes; with 4 planes it has 32.
    return std::uint32_t(bitmap.bmWidthBytes) * std::uint32_t(bitmap.bmHeight) * bitmap.bmPlanes;
}

// The buffer must have room for GetByteCnt bytes; there is no length parameter to limit the copy.
std::int32_t KxBitmap::GetBits(unsigned char* buffer) const {
    return hHandle ? GetBitmapBits(hHandle, static_cast<LONG>(GetByteCnt()), buffer) : 0;
}

std::int32_t KxBitmap::SetBits(const unsigned char* buffer) {
    if (!hHandle)
        return 0;
    AddFlags(KX_DATA_MODIFIED);
    return SetBitmapBits(hHandle, GetByteCnt(), buffer);
}

HBITMAP KxBitmap::Duplicate(HBITMAP source) {
    if (!source)
        return HBITMAP();
    // A temporary object lends its query methods to the bare handle. The not-owned flag keeps its
    // destructor from deleting the source, which still belongs to the caller.
    KxBitmap original(opModule);
    original.hHandle = source;
    original.AddFlags(KX_DATA_NOT_OWNED);
    BITMAP description;
    original.GetDescription(description);
    const std::uint32_t size = original.GetByteCnt();
    auto block = AllocBlock(size);
    if (!block) {
        original.Display("Unable to allocate buffer for bitmap copy.\n\n");
        return HBITMAP();
    }
    original.GetBits(block.get());
    // CreateBitmapIndirect takes the format and the bits from the same structure, so the pointer
    // must be set before the call and the block must live until it returns.
    description.bmBits = block.get();
    const HBITMAP copy = CreateBitmapIndirect(&description);
    if (!copy)
        KxDispMsg("Unable to duplicate bitmap.\nProbably out of memory.");
    return copy;
}

// ----- Resources ---------------------------------------------------------------------------------

bool KxBitmap::NamesResource() const {
    // An identifier may carry a number or a name pointer; either one makes this a resource bitmap
    // for Save and Load.
    return oResID.GetResNum() != 0 || oResID.GetResID() != nullptr;
}

int KxBitmap::LoadResource(KxModule* fallback) {
    hHandle = LoadBitmap(oResID.GetInstance(fallback), oResID.GetResID());
    if (!hHandle)
        DispObjectMsg("Unable to load bitmap %s", oResID.GetResName());
    return hHandle != HBITMAP();
}

// ----- Renderable data ---------------------------------------------------------------------------

KxRenderableData* KxBitmap::Dup() {
    return new KxBitmap(*this);
}

int KxBitmap::Clear(int) {
    AddFlags(KX_DATA_MODIFIED);
    const std::uint32_t size = GetByteCnt();
    // With nothing to zero the call counts as a success.
    if (!hHandle || size == 0)
        return 1;
    auto zeros = AllocBlock(size);
    if (!zeros)
        return 0;
    std::memset(zeros.get(), 0, size);
    return SetBits(zeros.get()) != 0;
}

int KxBitmap::IsRenderable(const KxFormat& format) {
    return IsHandleFormat(format) || format.GetID() == KX_FORMAT_FILE;
}

// For formats other than the handle ones this is 9: the eight characters of the text and its
// terminator.
std::uint32_t KxBitmap::GetLen(const KxFormat& format) {
    return IsHandleFormat(format) ? handle_size : sizeof text_form;
}

std::uint32_t KxBitmap::GetData(void* buffer, std::uint32_t max, const KxFormat& format) {
    if (!IsHandleFormat(format)) {
        // The copy is cut at max, while the result stays the full length: with max 4 the buffer
        // receives "(bit" and 9 is returned.
        std::memcpy(buffer, text_form, std::min<std::uint32_t>(max, sizeof text_form));
        return sizeof text_form;
    }
    if (!hHandle || max < handle_size)
        return 0;
    // The receiver gets a handle of its own, which nothing here deletes later; this object may
    // therefore drop its bitmap without affecting the data handed out.
    const HBITMAP copy = Duplicate(hHandle);
    if (!copy)
        return 0;
    const WORD value = copy.value();
    std::memcpy(buffer, &value, handle_size);
    return handle_size;
}

std::uint32_t KxBitmap::SetData(const void* data, std::uint32_t len, const KxFormat& format) {
    AddFlags(KX_DATA_MODIFIED);
    // The old bitmap goes before the data is checked, so a refused format or data shorter than 2
    // bytes leaves the object without a handle.
    DeleteHandle();
    if (!IsHandleFormat(format) || len < handle_size)
        return 0;
    WORD value;
    std::memcpy(&value, data, handle_size);
    hHandle = Duplicate(HBITMAP(value));
    return hHandle ? handle_size : 0;
}

// ----- Persistence and dump ----------------------------------------------------------------------

int KxBitmap::Save(KxFile* file) {
    // The order of the fields must match Load. For a resource bitmap the record ends after the
    // identifier, since Load fetches the pixels from the module again.
    if (!(KxObject::Save(file) && oResID.Save(file)))
        return 0;
    if (NamesResource())
        return 1;
    BITMAP description;
    GetDescription(description);
    const std::uint32_t size = GetByteCnt();
    if (!(KxSize(description.bmWidth, description.bmHeight).Save(file) &&
          file->SaveWord(description.bmPlanes) && file->SaveWord(description.bmBitsPixel) &&
          file->SaveLong(static_cast<std::int32_t>(size))))
        return 0;
    // A count of 0 is written without a block after it, and Load expects none in that case.
    if (size == 0)
        return 1;
    auto bits = AllocBlock(size);
    if (!Assert(bits != nullptr, 255, "bitmap", "Assertion failure"))
        return 0;
    GetBits(bits.get());
    return file->SaveFarBlk(bits.get(), size);
}

int KxBitmap::Load(KxFile* file) {
    if (!KxObject::Load(file))
        return 0;
    DeleteHandle();
    if (!oResID.Load(file))
        return 0;
    if (NamesResource())
        return LoadResource(opModule);
    KxSize size;
    unsigned short planes = 0;
    unsigned short bitsPerPixel = 0;
    std::int32_t count = 0;
    if (!(size.Load(file) && file->LoadWord(planes) && file->LoadWord(bitsPerPixel) && file->LoadLong(count)))
        return 0;
    std::unique_ptr<unsigned char[]> bits;
    // A negative count is treated as 0, so -1 in the file leads to no read and no allocation.
    const auto stored = static_cast<std::uint32_t>(std::max<std::int32_t>(count, 0));
    // The order matters: the file must hold that many bytes before memory is requested for them,
    // and the block must exist before it is read into.
    if (stored &&
        !(file->HasBytes(stored) && (bits = AllocBlock(stored)) && file->LoadFarBlk(bits.get(), stored)))
        return 0;
    // The stored bits are set by their count, so that a count that does not match the bitmap's own
    // never reads past them.
    hHandle = CreateBitmap(size.GetWidth(), size.GetHeight(), planes, bitsPerPixel, nullptr);
    if (!hHandle) {
        DispObjectMsg("Unable to create bitmap.");
        return 0;
    }
    if (bits)
        SetBitmapBits(hHandle, stored, bits.get());
    return 1;
}

void KxBitmap::Display(const char* prefix) {
    BITMAP description;
    GetDescription(description);
    DispObjectMsg("%shandle=%04X\nwType=%d\nwWidth=%d\nwHeight=%d\nwWidthBytes=%d\nbPlanes=%d\nbBitsPixel=%d",
                  prefix ? prefix : "", hHandle.value(), description.bmType, description.bmWidth,
                  description.bmHeight, description.bmWidthBytes, description.bmPlanes,
                  description.bmBitsPixel);
}
