// A pen: a line type, a width in device units and a colour.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxdispobj.h>

// Pen types.
enum : unsigned short {
    KX_SOLID_LINE = 1,
    KX_DASHED_LINE = 2,
    KX_DOTTED_LINE = 3,
    KX_DASH_DOT_LINE = 4,
    KX_DASH_DOT_DOT_LINE = 5,
    KX_CLEAR_LINE = 6,
};

class KXCORE_API KxPen : public KxDispObject {
public:
    // Width 0 is one pixel, as in Windows.
    KxPen(unsigned short type, unsigned short width, const KxColor& color, KxModule* module);
    KxPen(const KxPen&) = delete;
    KxPen& operator=(const KxPen&) = delete;
    ~KxPen() override;

    // Re-creates the pen; a type outside 1 to 6 leaves it without handle. 1 when a pen was made.
    int SetParms(unsigned short type, unsigned short width, const KxColor& color);
    // 1 when the pen has a type and a handle.
    int GetParms(unsigned short& type, unsigned short& width, KxColor& color) const;

    unsigned short GetType() const { return wPenType; }
    unsigned short GetWidth() const { return wPenWidth; }
    const KxColor& GetColor() const { return oPenColor; }
    int SetType(unsigned short type) { return SetParms(type, wPenWidth, oPenColor); }
    int SetWidth(unsigned short width) { return SetParms(wPenType, width, oPenColor); }
    int SetColor(const KxColor& color) { return SetParms(wPenType, wPenWidth, color); }

    // Type, width and colour; loading re-creates the pen and fails for a type outside 1 to 6.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    void DeleteHandle();

    unsigned short wPenType = 0;
    unsigned short wPenWidth = 0;
    KxColor oPenColor;
};
