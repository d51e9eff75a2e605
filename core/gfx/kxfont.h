// A font: a complete logical-font description, re-created as a GDI font after every change.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>
#include <kx/core/object/kxsize.h>

#include <windows.h>

class KxDisplayDevice;
class KxFontList;

using KxLogFont = LOGFONT;

// Style flags.
enum : unsigned short {
    KX_FONT_NORMAL = 0x00,
    KX_FONT_LIGHT = 0x01, // weight 100, unless bold
    KX_FONT_BOLD = 0x02,  // weight 700
    KX_FONT_ITALIC = 0x04,
    KX_FONT_UNDERLINE = 0x08,
    KX_FONT_STRIKEOUT = 0x10,
};

class KXCORE_API KxFont : public KxDispObject {
public:
    // The face's own description from the font list ("System" for a null face), plainly styled. A null
    // list is the module's face list.
    KxFont(const char* face, KxModule* module, KxFontList* list);
    KxFont(const KxSize& size, const char* face, unsigned short style, unsigned short weight,
           unsigned short pitchAndFamily, int escapement, int orientation, KxModule* module,
           KxFontList* list);
    // The height from a point size on the device (the module's main window when null).
    KxFont(unsigned short points, const char* face, unsigned short style, unsigned short weight,
           unsigned short pitchAndFamily, int escapement, int orientation, KxModule* module, KxFontList* list,
           KxDisplayDevice* device);
    KxFont(const KxLogFont* description, KxModule* module);
    // A stock font (a GetStockObject index); index 0 is a created font.
    KxFont(int stock, KxModule* module);
    KxFont(const KxFont&) = delete;
    KxFont& operator=(const KxFont&) = delete;
    ~KxFont() override;

    HFONT GetFont() const { return HFONT(hHandle); }
    const KxLogFont& GetLogFont() const { return oLogFont; }
    unsigned short GetStockFont() const { return wStockFont; }

    // Setters store the new value and re-create the font: their result is LoadFont's.
    const char* GetFontName() const { return oLogFont.lfFaceName; }
    // A face of the module's face list; 0 and no change for another face.
    int SetFontName(const char* face);
    KxSize GetSize() const { return KxSize(oLogFont.lfWidth, oLogFont.lfHeight); }
    int SetSize(const KxSize& size);
    // Rounded up to an even number.
    unsigned short GetPointSize(KxDisplayDevice* device);
    int SetPointSize(unsigned short points, KxDisplayDevice* device);

    // 0 for a normal font, else the style bits.
    unsigned short GetStyleFlags() const;
    int SetStyleFlags(unsigned short flags);
    int SetLight(int on);
    bool IsLight() const { return oLogFont.lfWeight < FW_LIGHT; }
    int SetBold(int on);
    bool IsBold() const { return oLogFont.lfWeight > FW_SEMIBOLD; }
    // Weight 400, no style, default precisions, quality, pitch and family.
    int SetNormal();
    bool IsNormal() const;
    int SetItalic(int on);
    bool IsItalic() const { return oLogFont.lfItalic != 0; }
    int SetUnderline(int on);
    bool IsUnderline() const { return oLogFont.lfUnderline != 0; }
    int SetStrikeOut(int on);
    bool IsStrikeOut() const { return oLogFont.lfStrikeOut != 0; }
    // The pitch bits of the pitch-and-family byte; the family bits stay.
    int SetFixedPitch(int on);
    bool IsFixedPitch() const { return Pitch() == FIXED_PITCH; }
    int SetVariablePitch(int on);
    bool IsVariablePitch() const { return Pitch() == VARIABLE_PITCH; }
    int SetEscapement(int escapement);
    int GetEscapement() const { return oLogFont.lfEscapement; }
    int SetOrientation(int orientation);
    int GetOrientation() const { return oLogFont.lfOrientation; }

    // Deletes the current font (unless it is a stock font or not owned) and makes it anew.
    int LoadFont();
    void UnLoadFont();
    // The description of the current handle; 1 when all of it came back.
    int GetInfo();

    void Display(const char* prefix) override;

private:
    // The face's description from the list; false (reported) when the list lacks the face.
    bool StartFromFace(const char* face, KxFontList* list);
    void SetStyle(unsigned short style, unsigned short weight);
    void ClearRendering();
    int SetPitch(BYTE pitch);
    BYTE Pitch() const { return oLogFont.lfPitchAndFamily & 0x03; }

    KxLogFont oLogFont{};
    unsigned short wStockFont = 0;
};

// LOGPIXELSY of the device (the module's main window when null); 0 when it cannot be read.
KXCORE_API int KxLogPixelsY(KxDisplayDevice* device, KxModule* module);
// height * 72 / pixels per inch in 16-bit arithmetic, rounded up to an even number; 0 without pixels.
KXCORE_API unsigned short KxHeightToPoints(short height, int logPixelsY);
