/*
 * Keeps a logical-font description and the GDI font made from it in step. The constructors that
 * take a face copy its entry from a font list and lay size, style and angles over it; the setters
 * edit single fields. Both then go through LoadFont, which releases the old handle before it makes
 * a new one. For a stock font the flow is reversed: the handle comes from the system and the
 * description is read back from it. Point sizes are turned into heights, and back, through the
 * vertical pixels per inch of a device.
 */
#include <kx/core/gfx/kxfont.h>

#include <kx/core/app/kxmodule.h>
#include <kx/core/gfx/kxdevcaps.h>
#include <kx/core/gfx/kxfontlist.h>
#include <kx/core/gfx/kxwindev.h>

#include <cstring>

namespace {

constexpr int points_per_inch = 72;

} // namespace

int KxLogPixelsY(KxDisplayDevice* device, KxModule* module) {
    if (!device && module)
        device = KxWindowDevice(module->GetMainWindow());
    KxDeviceCaps caps(device);
    return caps.GetDevCap(LOGPIXELSY);
}

unsigned short KxHeightToPoints(short height, int logPixelsY) {
    if (logPixelsY <= 0)
        return 0;
    // The product is cut to 16 bits, so heights above 910 wrap around: 911 * 72 = 65592 becomes
    // 56, which at 96 pixels per inch gives 0.
    auto points = static_cast<unsigned short>(static_cast<unsigned short>(height * points_per_inch) /
                                              static_cast<unsigned short>(logPixelsY));
    // Adds the lowest bit to reach an even number: height 13 at 96 pixels per inch gives 936 / 96
    // = 9 and so 10, while height 16 gives 12 and stays.
    return static_cast<unsigned short>(points + (points & 1));
}

// ----- Construction ------------------------------------------------------------------------------

KxFont::KxFont(const char* face, KxModule* module, KxFontList* list) : KxDispObject(KX_TYPE_FONT, module) {
    // When the face is not found the constructor stops before LoadFont, so the object exists
    // without a created font.
    if (!StartFromFace(face, list))
        return;
    SetStyle(KX_FONT_NORMAL, FW_NORMAL);
    LoadFont();
}

KxFont::KxFont(const KxSize& size, const char* face, unsigned short style, unsigned short weight,
               unsigned short pitchAndFamily, int escapement, int orientation, KxModule* module,
               KxFontList* list)
    : KxDispObject(KX_TYPE_FONT, module) {
    if (!StartFromFace(face, list))
        return;
    // These fields have to be set after StartFromFace, which overwrites the whole description and
    // zeroes width, angles and pitch.
    oLogFont.lfHeight = size.GetHeight();
    oLogFont.lfWidth = size.GetWidth();
    oLogFont.lfEscapement = static_cast<std::int16_t>(escapement);
    oLogFont.lfOrientation = static_cast<std::int16_t>(orientation);
    oLogFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    SetStyle(style, weight);
    LoadFont();
}

KxFont::KxFont(unsigned short points, const char* face, unsigned short style, unsigned short weight,
               unsigned short pitchAndFamily, int escapement, int orientation, KxModule* module,
               KxFontList* list, KxDisplayDevice* device)
    : KxDispObject(KX_TYPE_FONT, module) {
    if (!StartFromFace(face, list))
        return;
    // 12 points at 96 pixels per inch make a height of 12 * 96 / 72 = 16.
    oLogFont.lfHeight = static_cast<std::int16_t>(points * KxLogPixelsY(device, module) / points_per_inch);
    // A width of 0 lets GDI pick the width that suits the height.
    oLogFont.lfWidth = 0;
    oLogFont.lfEscapement = static_cast<std::int16_t>(escapement);
    oLogFont.lfOrientation = static_cast<std::int16_t>(orientation);
    oLogFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    SetStyle(style, weight);
    LoadFont();
}

KxFont::KxFont(const KxLogFont* description, KxModule* module) : KxDispObject(KX_TYPE_FONT, module) {
    // A null description leaves the zeroed one in place, and the font is created from that.
    if (description)
        oLogFont = *description;
    LoadFont();
}

KxFont::KxFont(int stock, KxModule* module)
    : KxDispObject(KX_TYPE_FONT, module), wStockFont(static_cast<unsigned short>(stock)) {
    LoadFont();
}

KxFont::~KxFont() {
    UnLoadFont();
}

bool KxFont::StartFromFace(const char* face, KxFontList* list) {
    if (!face)
        face = "System";
    // The list passed in has priority over the module's. With neither, the lookup counts as failed
    // and is reported like an unknown face.
    if (!list && opModule)
        list = opModule->GetFontList();
    const auto* found = list ? static_cast<const KxLogFont*>(list->Find(face)) : nullptr;
    if (!found) {
        DispObjectMsg("Font %s not loaded.", face);
        return false;
    }
    oLogFont = *found;
    // Height, weight, character set and face name stay as the list has them; the angles and
    // rendering fields start from zero.
    oLogFont.lfWidth = 0;
    oLogFont.lfEscapement = 0;
    oLogFont.lfOrientation = 0;
    ClearRendering();
    return true;
}

// Weight and the three style bytes from the style bits: bold wins over light.
void KxFont::SetStyle(unsigned short style, unsigned short weight) {
    // The weight passed in counts only when neither bit is set: bold and light together with 400
    // give 700.
    if (style & KX_FONT_BOLD)
        weight = FW_BOLD;
    else if (style & KX_FONT_LIGHT)
        weight = FW_THIN;
    oLogFont.lfWeight = static_cast<std::int16_t>(weight);
    oLogFont.lfItalic = (style & KX_FONT_ITALIC) ? 1 : 0;
    oLogFont.lfUnderline = (style & KX_FONT_UNDERLINE) ? 1 : 0;
    oLogFont.lfStrikeOut = (style & KX_FONT_STRIKEOUT) ? 1 : 0;
}

// Zero is the default value of each of these fields. The pitch and family go as well, so a pitch
// chosen earlier is lost.
void KxFont::ClearRendering() {
    oLogFont.lfOutPrecision = 0;
    oLogFont.lfClipPrecision = 0;
    oLogFont.lfQuality = 0;
    oLogFont.lfPitchAndFamily = 0;
}

// ----- Face and size -----------------------------------------------------------------------------

int KxFont::SetFontName(const char* face) {
    if (!face)
        return 0;
    // The comparison is case-sensitive; a name in other letter case goes on to the list lookup.
    if (std::strcmp(face, oLogFont.lfFaceName) == 0)
        return 1;
    KxFontList* list = opModule ? opModule->GetFontList() : nullptr;
    const auto* found = list ? static_cast<const KxLogFont*>(list->Find(face)) : nullptr;
    if (!found)
        return 0;
    oLogFont.lfWidth = 0;
    // The character set must change along with the face. Height, weight, style and angles are kept
    // from the old font.
    oLogFont.lfCharSet = found->lfCharSet;
    ClearRendering();
    std::memcpy(oLogFont.lfFaceName, found->lfFaceName, sizeof oLogFont.lfFaceName);
    return LoadFont();
}

int KxFont::SetSize(const KxSize& size) {
    if (size.GetWidth() == oLogFont.lfWidth && size.GetHeight() == oLogFont.lfHeight)
        return 1;
    oLogFont.lfHeight = size.GetHeight();
    oLogFont.lfWidth = size.GetWidth();
    return LoadFont();
}

// Because of the rounding this need not return what SetPointSize was given: 9 points at 96 pixels
// per inch are stored as height 12 and read back as 10.
unsigned short KxFont::GetPointSize(KxDisplayDevice* device) {
    return KxHeightToPoints(oLogFont.lfHeight, KxLogPixelsY(device, opModule));
}

int KxFont::SetPointSize(unsigned short points, KxDisplayDevice* device) {
    oLogFont.lfHeight = static_cast<std::int16_t>(points * KxLogPixelsY(device, opModule) / points_per_inch);
    oLogFont.lfWidth = 0;
    return LoadFont();
}

// ----- Style -------------------------------------------------------------------------------------

bool KxFont::IsNormal() const {
    return oLogFont.lfWeight == FW_NORMAL && !oLogFont.lfItalic && !oLogFont.lfUnderline &&
           !oLogFont.lfStrikeOut;
}

unsigned short KxFont::GetStyleFlags() const {
    // Flags of 0 do not prove a normal font: a plain weight of 500 is neither light nor bold and
    // gives 0 too.
    if (IsNormal())
        return KX_FONT_NORMAL;
    unsigned short flags = 0;
    if (IsLight())
        flags |= KX_FONT_LIGHT;
    if (IsBold())
        flags |= KX_FONT_BOLD;
    if (IsItalic())
        flags |= KX_FONT_ITALIC;
    if (IsUnderline())
        flags |= KX_FONT_UNDERLINE;
    if (IsStrikeOut())
        flags |= KX_FONT_STRIKEOUT;
    return flags;
}

int KxFont::SetStyleFlags(unsigned short flags) {
    if (flags == GetStyleFlags())
        return 1;
    // SetNormal also resets precision, quality, pitch and family, which the path below leaves
    // alone.
    if (flags == KX_FONT_NORMAL)
        return SetNormal();
    // Weights other than thin and bold do not survive this: without either bit the weight becomes
    // 400.
    SetStyle(flags, FW_NORMAL);
    return LoadFont();
}

int KxFont::SetLight(int on) {
    // Light and bold share the one weight field, so turning light off sets 400 even if the font
    // was bold, and SetBold likewise ends light.
    oLogFont.lfWeight = on ? FW_THIN : FW_NORMAL;
    return LoadFont();
}

int KxFont::SetBold(int on) {
    oLogFont.lfWeight = on ? FW_BOLD : FW_NORMAL;
    return LoadFont();
}

int KxFont::SetNormal() {
    SetStyle(KX_FONT_NORMAL, FW_NORMAL);
    ClearRendering();
    return LoadFont();
}

int KxFont::SetItalic(int on) {
    oLogFont.lfItalic = on ? 1 : 0;
    return LoadFont();
}

int KxFont::SetUnderline(int on) {
    oLogFont.lfUnderline = on ? 1 : 0;
    return LoadFont();
}

int KxFont::SetStrikeOut(int on) {
    oLogFont.lfStrikeOut = on ? 1 : 0;
    return LoadFont();
}

int KxFont::SetPitch(BYTE pitch) {
    // Only the two low bits are replaced: 0x32 with FIXED_PITCH (1) becomes 0x31.
    oLogFont.lfPitchAndFamily = static_cast<BYTE>((oLogFont.lfPitchAndFamily & ~0x03) | pitch);
    return LoadFont();
}

int KxFont::SetFixedPitch(int on) {
    // Switching one pitch off selects the other, so the default pitch cannot be reached from here.
    return SetPitch(on ? FIXED_PITCH : VARIABLE_PITCH);
}

int KxFont::SetVariablePitch(int on) {
    return SetPitch(on ? VARIABLE_PITCH : FIXED_PITCH);
}

int KxFont::SetEscapement(int escapement) {
    // GDI counts the angle in tenths of a degree, so 900 is a quarter turn; the orientation uses
    // the same unit.
    oLogFont.lfEscapement = static_cast<std::int16_t>(escapement);
    return LoadFont();
}

int KxFont::SetOrientation(int orientation) {
    oLogFont.lfOrientation = static_cast<std::int16_t>(orientation);
    return LoadFont();
}

// ----- The GDI font ------------------------------------------------------------------------------

void KxFont::UnLoadFont() {
    // Stock fonts and handles marked as not owned are left alone. Zeroing the handle after the
    // deletion makes a second call, such as the destructor's, do nothing.
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED) && wStockFont == 0) {
        DeleteObject(HGDIOBJ(hHandle));
        hHandle = 0;
    }
}

int KxFont::LoadFont() {
    // The old font goes first, so if creating the new one fails, an owned font ends with handle 0
    // and a result of 0.
    UnLoadFont();
    if (wStockFont == 0) {
        if (const HFONT font = CreateFontIndirect(&oLogFont)) {
            hHandle = font.value();
            return 1;
        }
    } else if (const HGDIOBJ font = GetStockObject(wStockFont)) {
        hHandle = font.value();
        // Overwrites the description with that of the stock font, so a value a setter has just
        // stored is replaced.
        return GetInfo();
    }
    DispObjectMsg("Error loading font.");
    return 0;
}

int KxFont::GetInfo() {
    // GetObject returns the number of bytes it stored, so anything but the full size, including 0
    // on failure, gives 0.
    return GetObject(HGDIOBJ(hHandle), sizeof oLogFont, &oLogFont) == sizeof oLogFont;
}

void KxFont::Display(const char* prefix) {
    const KxLogFont& f = oLogFont;
    // The arguments must keep the order and number of the format's fields, as variable arguments
    // are not matched by name.
    DispObjectMsg(
        "%scaFaceName=%s, hHandle=%04X,\nwHeight=%2d, wWidth=%2d, iEscapement=%2d, iOrientation=%2d,\n"
        "wWeight=%3d, bItalic=%d, bUnderline=%d, bStrikeOut=%d,\nbCharSet=%3d, bOutPrecision=%2d, "
        "bClipPrecision=%d,\nbQuality=%d, bPitchAndFamily=%02X",
        prefix ? prefix : "", f.lfFaceName, hHandle, f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation,
        f.lfWeight, f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
        f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily);
}
