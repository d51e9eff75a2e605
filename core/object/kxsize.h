// A width and a height.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

// Holds a width and a height as two shorts, with arithmetic that returns new objects and leaves
// the operands alone. Negative numbers are accepted, so a difference of sizes can be represented.
// KxPosition is only named here, so code that adds one needs its full definition.
class KxPosition;

class KXCORE_API KxSize : public KxObject {
public:
    KxSize() : KxSize(0, 0) {}
    KxSize(short width, short height) : KxObject(KX_TYPE_SIZE), coWidth(width), coHeight(height) {}

    short GetWidth() const { return coWidth; }
    short GetHeight() const { return coHeight; }
    void SetWidth(short width) { coWidth = width; }
    void SetHeight(short height) { coHeight = height; }

    KxSize operator+(const KxSize& other) const;
    KxSize operator-(const KxSize& other) const;
    // (width + X, height + Y)
    KxPosition operator+(const KxPosition& position) const;
    bool operator==(const KxSize& other) const {
        return coWidth == other.coWidth && coHeight == other.coHeight;
    }

    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    short coWidth;
    short coHeight;
};

// Static objects in other source files must not rely on it while they are being constructed, since
// that order is not fixed.
extern KXCORE_API const KxSize KX_ZERO_SIZE;
