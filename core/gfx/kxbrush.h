// A brush: a stock brush, a hatched or solid colour, or a pattern from a bitmap.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxdispobj.h>

#include <memory>

class KxBitmap;

// Brush types.
enum : unsigned short {
    KX_VOID_BRUSH = 0, // no handle
    KX_WHITE_BRUSH = 1,
    KX_LIGHT_BRUSH = 2,
    KX_MEDIUM_BRUSH = 3,
    KX_DARK_BRUSH = 4,
    KX_BLACK_BRUSH = 5,
    KX_CLEAR_BRUSH = 6,
    KX_HATCH_BRUSH = 7, // by hatch: a solid colour is hatch KX_SOLID_HATCH
    KX_BITMAP_BRUSH = 8,
};

// Hatches of KX_HATCH_BRUSH.
enum : unsigned short {
    KX_HORIZONTAL_HATCH = 1,
    KX_VERTICAL_HATCH = 2,
    KX_DIAGONAL_UP_HATCH = 3,
    KX_DIAGONAL_DOWN_HATCH = 4,
    KX_ORTHOGONAL_CROSS_HATCH = 5,
    KX_DIAGONAL_CROSS_HATCH = 6,
    KX_SOLID_HATCH = 7,
};

class KXCORE_API KxBrush : public KxDispObject {
public:
    // A stock brush, types 1 to 6.
    KxBrush(unsigned short type, KxModule* module);
    // A brush of a colour and hatch (type 7).
    KxBrush(KxColor color, unsigned short hatch, KxModule* module);
    // A pattern brush of the bitmap, which stays the caller's.
    KxBrush(KxBitmap* bitmap, KxModule* module);
    // A void brush: no handle.
    explicit KxBrush(KxModule* module);
    KxBrush(const KxBrush&) = delete;
    KxBrush& operator=(const KxBrush&) = delete;
    ~KxBrush() override;

    // Each deletes the current handle, then makes the brush anew; 1 when a handle was made.
    int SetParms(unsigned short type);
    int SetParms(KxColor color, unsigned short hatch);
    int SetParms(KxBitmap* bitmap);
    // 1 when the brush has a handle.
    int GetParms(unsigned short& type, KxColor& color, unsigned short& hatch, KxBitmap*& bitmap) const;

    unsigned short GetType() const { return wBrushType; }
    const KxColor& GetColor() const { return oBrushColor; }
    unsigned short GetHatch() const { return wBrushHatch; }
    KxBitmap* GetBitmap() const { return opBitmap; }

    // Type, colour, hatch, whether a bitmap follows, then the bitmap. Loading re-creates the brush; a
    // bitmap it loads belongs to the brush.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    void DeleteHandle();
    int MakeStock(unsigned short type);
    int MakeColored(const KxColor& color, unsigned short hatch);
    int MakePattern(KxBitmap* bitmap);

    unsigned short wBrushType = KX_VOID_BRUSH;
    KxColor oBrushColor;
    unsigned short wBrushHatch = 0;
    KxBitmap* opBitmap = nullptr;
    std::unique_ptr<KxBitmap> loadedBitmap;
};
