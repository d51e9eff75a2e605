// GDI: device contexts, drawing objects, coordinates, drawing, text and fonts, bitmaps; with the
// drawing helpers of USER (FillRect, DrawText, DrawIcon ...) that work on device contexts.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// ----- Colours -----------------------------------------------------------------------------------

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    // Each byte is widened to COLORREF before it is shifted, so blue cannot run into the sign bit
    // of an int. Red lands in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412. The top byte
    // stays 0, which keeps a plain colour apart from the two palette forms below.
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    // The mask matters here because the top byte may hold a palette tag: for 0x02563412 the shift
    // leaves 0x0256, and the mask cuts that to the blue value 0x56.
    return BYTE((c >> 16) & 0xFF);
}
constexpr COLORREF PALETTEINDEX(WORD i) {
    // The tag 1 in the top byte marks the low 16 bits as a palette entry number, not as colour
    // parts: PALETTEINDEX(5) is 0x01000005, for which GetRValue returns 5 although that is no red
    // value.
    return 0x01000000u | i;
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) {
    // The tag can simply be or-ed in because RGB leaves the top byte 0. GetRValue, GetGValue and
    // GetBValue therefore still work on the result.
    return 0x02000000u | RGB(r, g, b);
}

// ----- Structures --------------------------------------------------------------------------------

#define LF_FACESIZE 32

// The 50-byte logical font of Windows 3.x: 16-bit fields, then bytes, then the face name.
struct LOGFONT {
    // In GDI a positive height asks for the cell height and a negative one for the character
    // height, which leaves out the internal leading; 0 takes a default.
    std::int16_t lfHeight;
    std::int16_t lfWidth;
    std::int16_t lfEscapement;
    std::int16_t lfOrientation;
    std::int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // Pitch sits in the low two bits and family in the high four, so the two are or-ed together:
    // VARIABLE_PITCH | FF_SWISS is 0x22.
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
// Five 16-bit fields (10 bytes), eight single bytes and 32 for the name make 50 with no padding.
// Widening, adding or removing a field stops the build here.
static_assert(sizeof(LOGFONT) == 50);
using LPLOGFONT = LOGFONT*;

// The nine byte fields end at offset 25, so the compiler puts one byte of padding before
// tmOverhang and the structure takes 32 bytes. Reach the fields by name and not by summed sizes.
struct TEXTMETRIC {
    std::int16_t tmHeight;
    std::int16_t tmAscent;
    std::int16_t tmDescent;
    // This part is already inside tmHeight, while tmExternalLeading is not: lines of text are
    // spaced by tmHeight + tmExternalLeading.
    std::int16_t tmInternalLeading;
    std::int16_t tmExternalLeading;
    std::int16_t tmAveCharWidth;
    std::int16_t tmMaxCharWidth;
    std::int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    // The low bits are the TMPF_ flags, not the pitch values of LOGFONT. Bit 0x01 means variable
    // pitch here but FIXED_PITCH in lfPitchAndFamily, so the byte must not be copied from one to
    // the other unchanged.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    std::int16_t tmOverhang;
    std::int16_t tmDigitizedAspectX;
    std::int16_t tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // x is the width; y is unused
    COLORREF lopnColor;
};
using LPLOGPEN = LOGPEN*;

struct LOGBRUSH {
    // The style decides which of the other fields count: BS_SOLID uses lbColor, BS_HATCHED uses
    // both, BS_PATTERN uses lbHatch as a bitmap, and BS_NULL uses neither.
    UINT lbStyle;
    COLORREF lbColor;
    std::int16_t lbHatch; // hatch style, or the pattern bitmap's handle value
};
using LPLOGBRUSH = LOGBRUSH*;

struct BITMAP {
    std::int16_t bmType;
    std::int16_t bmWidth;
    std::int16_t bmHeight;
    // Rows round up to 16 bits, that is ((bmWidth * bmBitsPixel + 15) / 16) * 2: 17 pixels of 1
    // bit take 4 bytes. Rows of a DIB round up to 32 bits instead, so the two layouts cannot be
    // copied as one block in general.
    std::int16_t bmWidthBytes; // bytes of one scan line of one plane, always even
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};
using LPBITMAP = BITMAP*;

// Blue comes first, the reverse of a COLORREF, so an entry must be converted part by part;
// reinterpreting its four bytes as a COLORREF swaps red and blue.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

#pragma pack(push, 2)
// The packing to 2 bytes keeps bfSize at offset 2, right after bfType. With natural alignment it
// would move to offset 4 and the header would grow to 16 bytes, no longer matching the 14 bytes
// stored in a bitmap file.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    // The size doubles as the format mark: 40 means this header, 12 means BITMAPCOREHEADER. Read
    // it before touching any later field, because the widths and offsets of those differ.
    DWORD biSize;
    LONG biWidth;
    // With a positive height the rows are stored bottom-up, so the first scan line in memory is
    // the lowest one of the picture.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // With 8 bits per pixel or fewer, 0 stands for the full table of 1 << biBitCount entries: 16
    // for a 4-bit bitmap.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // One entry is declared but the table runs on past the structure, so sizeof(BITMAPINFO) is too
    // small for most tables. A 256-colour bitmap needs 40 + 256 * 4 = 1064 bytes.
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L

#define DIB_RGB_COLORS 0
// The colour table then holds 16-bit indexes into the palette of the device context in place of
// RGBQUADs, so its entries are 2 bytes and not 4.
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x00000004L

// ----- Stock objects and object kinds ------------------------------------------------------------

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// The stock numbers have a gap: 9 is not defined, so code that walks the range must allow for an
// index without an object.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

#define OBJ_PEN 1
#define OBJ_BRUSH 2

// ----- Pens and brushes --------------------------------------------------------------------------

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles share their prefix with the button styles of win/button.h, and the values overlap:
// BS_HATCHED and BS_CHECKBOX are both 2. The compiler will not notice one used for the other.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// ----- Modes -------------------------------------------------------------------------------------

#define R2_BLACK 1
// Each mode less 1 is a truth table whose bit number is pen * 2 + destination. R2_COPYPEN is 13,
// so the table is binary 1100: the result is 1 exactly where the pen is 1.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Bits 16 to 23 are a truth table with bit number pattern * 4 + source * 2 + destination. For
// SRCCOPY that byte is 0xCC, bits 2, 3, 6 and 7, which are the cases with source 1. PATCOPY has
// 0xF0, which ignores the source.
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

#define TRANSPARENT 1
#define OPAQUE 2

#define ALTERNATE 1
#define WINDING 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

// ----- Text --------------------------------------------------------------------------------------

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// The value contains the TA_RIGHT bit, so test the horizontal alignment by comparing align &
// TA_CENTER, not by single bits. TA_BASELINE (24) contains TA_BOTTOM (8) in the same way.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
// The tab width travels in bits 8 to 15 of the format, where DT_NOCLIP to DT_NOPREFIX also live. A
// width of 4 is 0x0400, the same bit as DT_CALCRECT, so those flags cannot be combined with this
// one.
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

// ----- Fonts -------------------------------------------------------------------------------------

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2

#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

// tmPitchAndFamily bits (TMPF_FIXED_PITCH set means variable pitch, as on Windows)
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// nFontType of the EnumFonts callback
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

using FONTENUMPROC = int (*)(const LOGFONT*, const TEXTMETRIC*, int, LPARAM);

// ----- Regions -----------------------------------------------------------------------------------

#define ERROR 0
// An empty region is a success with a nonzero result; only ERROR is 0. Code that wants to know
// whether any area is left must compare with NULLREGION.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The order of the sources counts for this mode alone: it keeps the part of the first that lies
// outside the second.
#define RGN_DIFF 4
#define RGN_COPY 5

// ----- Device capabilities -----------------------------------------------------------------------

#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
// Colour depth is this value times PLANES: a device with 4 planes of 1 bit has 4 bits per pixel,
// or 16 colours.
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

// These answers to TECHNOLOGY share a prefix with the DrawText flags and overlap them:
// DT_RASDISPLAY and DT_CENTER are both 1.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2

#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

#define CC_CIRCLES 0x0001
#define CC_PIE 0x0002
#define CC_CHORD 0x0004
#define CC_ELLIPSES 0x0008
#define CC_WIDE 0x0010
#define CC_STYLED 0x0020
#define CC_WIDESTYLED 0x0040
#define CC_INTERIORS 0x0080
#define CC_ROUNDRECT 0x0100

#define LC_POLYLINE 0x0002
#define LC_WIDE 0x0010
#define LC_STYLED 0x0020
#define LC_WIDESTYLED 0x0040
#define LC_INTERIORS 0x0080

#define PC_POLYGON 0x0001
#define PC_RECTANGLE 0x0002
#define PC_WINDPOLYGON 0x0004
#define PC_SCANLINE 0x0008
#define PC_WIDE 0x0010
#define PC_STYLED 0x0020
#define PC_WIDESTYLED 0x0040
#define PC_INTERIORS 0x0080

#define TC_OP_CHARACTER 0x0001
#define TC_CP_STROKE 0x0004
#define TC_UA_ABLE 0x0800
#define TC_SO_ABLE 0x1000
#define TC_RA_ABLE 0x2000

#define CP_RECTANGLE 1

// ----- Device contexts ---------------------------------------------------------------------------

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);

// ----- Objects -----------------------------------------------------------------------------------

HGDIOBJ GetStockObject(int index);
// The result is the object that was selected before. Keep it and select it back before deleting
// the new one, since an object must not be deleted while a device context uses it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);
BOOL UnrealizeObject(HGDIOBJ object);
DWORD SetBrushOrg(HDC hdc, int x, int y);
DWORD GetBrushOrg(HDC hdc);

HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage);
DWORD GetBitmapDimension(HBITMAP bitmap);
DWORD SetBitmapDimension(HBITMAP bitmap, int width, int height);

// ----- Attributes --------------------------------------------------------------------------------

COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextJustification(HDC hdc, int extra, int breaks);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
COLORREF GetNearestColor(HDC hdc, COLORREF colour);

// ----- Coordinates -------------------------------------------------------------------------------

int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
// The previous origin comes back packed, x in the low word and y in the high word. Each half has
// to be read as a signed 16-bit number: -1 arrives as 0xFFFF.
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD GetWindowOrg(HDC hdc);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD GetWindowExt(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD GetViewportOrg(HDC hdc);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD GetViewportExt(HDC hdc);
DWORD OffsetWindowOrg(HDC hdc, int x, int y);
DWORD OffsetViewportOrg(HDC hdc, int x, int y);
// Each axis maps as (logical - window origin) * viewport extent / window extent + viewport origin.
// With origins 0, a window extent of 100 and a viewport extent of 200, logical 30 becomes device
// 60. The points are converted in place.
BOOL LPtoDP(HDC hdc, POINT* points, int count);
BOOL DPtoLP(HDC hdc, POINT* points, int count);
DWORD GetDCOrg(HDC hdc);

// ----- Regions and clipping ----------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
void SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC hdc, HRGN region);
BOOL InvertRgn(HDC hdc, HRGN region);
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);

int SelectClipRgn(HDC hdc, HRGN region);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, RECT* rect);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rect);

// ----- Drawing -----------------------------------------------------------------------------------

DWORD MoveTo(HDC hdc, int x, int y); // the previous position, x low and y high
DWORD GetCurrentPosition(HDC hdc);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end);
BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF colour, UINT type);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int x_source, int y_source, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int x_source, int y_source,
                int width_source, int height_source, DWORD rop);

// USER's drawing helpers
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
void DrawFocusRect(HDC hdc, const RECT* rect);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

// ----- Text and fonts ----------------------------------------------------------------------------

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* widths);
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count); // cx low, cy high
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
int GetTextFace(HDC hdc, int size, LPSTR face);
// The range includes both ends, so widths needs last - first + 1 entries: 26 for 'A' to 'Z'.
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision, BYTE clip_precision,
                 BYTE quality, BYTE pitch_and_family, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* font);
// The callback runs once per font found and steers the loop: a return of 0 ends the enumeration
// early.
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC callback, LPARAM data);

#pragma GCC visibility pop
