// A bitmap copied to the graphic's position with a raster operation, as large as the graphic and not
// stretched; erasing paints the rectangle white.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxgraphic.h>

#include <cstdint>

class KxBitmap;
class KxModule;

class KXEXTRA_API KxBitmapGraphic : public KxGraphicObject {
public:
    // The bitmap stays the caller's; the raster operation's low 16 bits are the device's raster index.
    KxBitmapGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxBitmap* bitmap,
                    std::uint32_t rasterOp);
    // No bitmap (the device's own is drawn), and a plain copy.
    KxBitmapGraphic();

    KxBitmap* GetBitmap() const { return opBitmap; }
    KxBitmap* SetBitmap(KxBitmap* bitmap);
    std::uint32_t GetRasterOp() const { return dwRasterOp; }
    std::uint32_t SetRasterOp(std::uint32_t rasterOp);

    // Always 1.
    int Draw(KxDisplayDevice* device) override;
    int UnDraw(KxDisplayDevice* device) override;
    // After the base record: the bitmap's record and the raster operation. A graphic without bitmap
    // creates an empty one (the application's) to load or store.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;

private:
    int Put(KxDisplayDevice* device, unsigned short rasterIndex);
    // The bitmap, an empty one of the module's made first when there is none.
    KxBitmap& Bitmap(KxModule* module);

    KxBitmap* opBitmap = nullptr;
    std::uint32_t dwRasterOp = 1;
};
