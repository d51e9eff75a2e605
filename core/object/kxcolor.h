// A colour: red, green, blue and an extra byte, in COLORREF order.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <win/types.h>

// The eight pure colours: bit 0 blue, bit 1 green, bit 2 red.
enum ColorsEnum : unsigned short {
    KX_BLACK = 0,
    KX_BLUE = 1,
    KX_GREEN = 2,
    KX_CYAN = 3,
    KX_RED = 4,
    KX_MAGENTA = 5,
    KX_YELLOW = 6,
    KX_WHITE = 7,
};

class KXCORE_API KxColor : public KxObject {
public:
    KxColor() : KxColor(0, 0, 0, 0) {}
    KxColor(unsigned char red, unsigned char green, unsigned char blue, unsigned char extra)
        : KxObject(KX_TYPE_COLOR), bRed(red), bGreen(green), bBlue(blue), bExtra(extra) {}
    // Bytes 0 to 3 of the COLORREF become red, green, blue and extra.
    explicit KxColor(COLORREF color);
    // One of the pure colours; any value above KX_WHITE gives red.
    KxColor(ColorsEnum color);

    unsigned char GetRed() const { return bRed; }
    unsigned char GetGreen() const { return bGreen; }
    unsigned char GetBlue() const { return bBlue; }
    unsigned char GetExtra() const { return bExtra; }

    COLORREF RGB() const;
    bool operator==(const KxColor& other) const { return RGB() == other.RGB(); }

    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    unsigned char bRed;
    unsigned char bGreen;
    unsigned char bBlue;
    unsigned char bExtra;
};

// The library's constant object of a pure colour (red for any value above KX_WHITE).
KXCORE_API const KxColor& KxPureColor(ColorsEnum color);
