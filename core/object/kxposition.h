// A point: X and Y.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxsize.h>

// Adds two 16-bit coordinates to the KxObject header. The arithmetic operators return new points
// and leave their operands alone; the setters and Load change a point in place.
class KXCORE_API KxPosition : public KxObject {
public:
    KxPosition() : KxPosition(0, 0) {}
    KxPosition(short x, short y) : KxObject(KX_TYPE_POSITION), coX(x), coY(y) {}

    short GetX() const { return coX; }
    short GetY() const { return coY; }
    void SetX(short x) { coX = x; }
    void SetY(short y) { coY = y; }

    KxPosition operator+(const KxPosition& other) const;
    KxPosition operator-(const KxPosition& other) const;
    KxPosition operator+(const KxSize& size) const;
    KxPosition operator-(const KxSize& size) const;
    // Only the coordinates count; the header word, with its type and flags, takes no part.
    bool operator==(const KxPosition& other) const { return coX == other.coX && coY == other.coY; }
    // (X - other.X, Y - other.Y)
    KxSize Diff(const KxPosition& other) const;

    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    short coX;
    short coY;
};

extern KXCORE_API const KxPosition KX_ZERO_POSITION;
