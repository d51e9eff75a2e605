/*
 * Copies a bitmap to the graphic's rectangle on a device and stores it with its raster operation.
 * Drawing and erasing both end in Put and differ only in the raster index they hand it. Saving and
 * loading both reach the bitmap through a helper that makes one when there is none, so the record
 * has the same parts in either case.
 */
#include <kx/extra/graphics/kxbitmapgraphic.h>

#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxfile.h>

#include <utility>

namespace {

constexpr unsigned short WHITENESS_INDEX = 15;

} // namespace

KxBitmapGraphic::KxBitmapGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                                 KxBitmap* bitmap, std::uint32_t rasterOp)
    : KxGraphicObject(KX_TYPE_BITMAPGRAPHIC, id, position, size), opBitmap(bitmap), dwRasterOp(rasterOp) {}

KxBitmapGraphic::KxBitmapGraphic() : KxGraphicObject(KX_TYPE_BITMAPGRAPHIC) {}

KxBitmap* KxBitmapGraphic::SetBitmap(KxBitmap* bitmap) {
    return std::exchange(opBitmap, bitmap);
}

std::uint32_t KxBitmapGraphic::SetRasterOp(std::uint32_t rasterOp) {
    return std::exchange(dwRasterOp, rasterOp);
}

int KxBitmapGraphic::Put(KxDisplayDevice* device, unsigned short rasterIndex) {
    device->PutBitmap(GetPos(), GetSize(), opBitmap, rasterIndex);
    return 1;
}

int KxBitmapGraphic::Draw(KxDisplayDevice* device) {
    // The high word is dropped: a raster operation of 0x00010002 reaches the device as index 2.
    return Put(device, static_cast<unsigned short>(dwRasterOp & 0xFFFF));
}

int KxBitmapGraphic::UnDraw(KxDisplayDevice* device) {
    return Put(device, WHITENESS_INDEX);
}

KxBitmap& KxBitmapGraphic::Bitmap(KxModule* module) {
    if (!opBitmap)
        opBitmap = new KxBitmap(module);
    return *opBitmap;
}

int KxBitmapGraphic::Save(KxFile* file) {
    return KxGraphicObject::Save(file) && Bitmap(file->GetModule()).Save(file) &&
           file->SaveDblWord(dwRasterOp);
}

// A bitmap already set is loaded in place, so other graphics that share it change with it.
int KxBitmapGraphic::Load(KxFile* file) {
    return KxGraphicObject::Load(file) && Bitmap(file->GetModule()).Load(file) &&
           file->LoadDblWord(dwRasterOp);
}
