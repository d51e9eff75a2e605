// The root of the graphic objects: a rectangle on a display device, with an identifier of the
// application's, that draws and erases itself, answers whether a point hits it and stores itself.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxsize.h>

class KxDisplayDevice;

class KXEXTRA_API KxGraphicObject : public KxObject {
public:
    KxGraphicObject(unsigned short type, unsigned short id, const KxPosition& position, const KxSize& size);
    // All members 0.
    explicit KxGraphicObject(unsigned short type = KX_TYPE_GRAPHICOBJECT);

    unsigned short GetID() const { return wID; }
    // The new identifier.
    unsigned short SetID(unsigned short id) { return wID = id; }
    KxPosition GetPos() const { return KxPosition(coX, coY); }
    // The previous position.
    KxPosition SetPos(const KxPosition& position);
    KxSize GetSize() const { return KxSize(coW, coH); }
    // The previous size.
    KxSize SetSize(const KxSize& size);

    // 1 when the point lies in [coX, coX + coW) x [coY, coY + coH); a graphic of negative or zero
    // width or height is never hit.
    int IsHit(const KxPosition& point) const;

    // Nonzero for success. The base draws its type name at its position, and erases nothing.
    virtual int Draw(KxDisplayDevice* device);
    virtual int UnDraw(KxDisplayDevice* device);

    // The header word, then identifier, position and size as five 16-bit words.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

protected:
    // The rectangle (coX, coY, coX + coW, coY + coH), its sums wrapping at 16 bits.
    KxRectangle GetRect() const;

    unsigned short wID;
    short coX;
    short coY;
    short coW;
    short coH;
};
