/*
 * Converts colours between four separate bytes, a packed COLORREF and the eight pure colours, and
 * stores them in files byte by byte. The constructor from a COLORREF and RGB are exact inverses,
 * so equality can compare packed values.
 */
#include <kx/core/object/kxcolor.h>

#include <kx/core/object/kxfile.h>

namespace {

constexpr unsigned char Full(unsigned bits, unsigned bit) {
    return (bits & bit) ? 255 : 0;
}

// Indexed by the enum value, so the order must match ColorsEnum.
const KxColor pure_colors[] = {KX_BLACK, KX_BLUE, KX_GREEN, KX_CYAN, KX_RED, KX_MAGENTA, KX_YELLOW, KX_WHITE};

} // namespace

// 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF and extra 0.
KxColor::KxColor(COLORREF color)
    : KxColor(static_cast<unsigned char>(color), static_cast<unsigned char>(color >> 8),
              static_cast<unsigned char>(color >> 16), static_cast<unsigned char>(color >> 24)) {}

KxColor::KxColor(ColorsEnum color) : KxColor() {
    // Each of the three low bits switches one channel fully on: KX_YELLOW, 6 = 4 + 2, gives (255,
    // 255, 0).
    const unsigned bits = color > KX_WHITE ? KX_RED : color;
    bRed = Full(bits, 4);
    bGreen = Full(bits, 2);
    bBlue = Full(bits, 1);
}

COLORREF KxColor::RGB() const {
    // Widening each byte before the shift keeps the extra byte out of the sign bit of an int.
    return COLORREF(bRed) | COLORREF(bGreen) << 8 | COLORREF(bBlue) << 16 | COLORREF(bExtra) << 24;
}

int KxColor::Load(KxFile* file) {
    return KxObject::Load(file) && file->LoadByte(bRed) && file->LoadByte(bGreen) && file->LoadByte(bBlue) &&
           file->LoadByte(bExtra);
}

int KxColor::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveByte(bRed) && file->SaveByte(bGreen) && file->SaveByte(bBlue) &&
           file->SaveByte(bExtra);
}

void KxColor::Display(const char* prefix) {
    DispObjectMsg("%sRedValue=%d, GreenValue=%d, \nBlueValue=%d, ExtraValue=%d", prefix ? prefix : "", bRed,
                  bGreen, bBlue, bExtra);
}

const KxColor& KxPureColor(ColorsEnum color) {
    return pure_colors[color > KX_WHITE ? KX_RED : color];
}
