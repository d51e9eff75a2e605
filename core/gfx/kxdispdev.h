// The display device: every drawing surface of the framework. It keeps the drawing state while no DC
// is held and puts it into every DC it obtains; it draws text and shapes in user coordinates, which
// run Y-up unless the device is top-down.
#pragma once

#include <kx/core/export.h>
#include <kx/core/gfx/kxdevice.h>
#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrect.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxsize.h>

class KxBitmap;
class KxBrush;
class KxDispObject;
class KxFont;
class KxIcon;
class KxPen;
class KxPolyline;

// Bits of the device flags word; the window classes own the others.
enum : unsigned short {
    KX_DEV_LIVE = 0x0001,                   // a DC can be obtained
    KX_DEV_TOP_DOWN = 0x0002,               // Y grows downward: coordinates go to Windows unchanged
    KX_DEV_DESTROYING = 0x0004,             // the destructor is running
    KX_DEV_CLEAR_LINE_END = 0x0008,         // a line feed in PutStr first clears to the end of the line
    KX_DEV_ATTR_CHANGED = 0x0010,           // set by DCAttrSet
    KX_DEV_NO_TEXT_ALIGN = 0x0200 | 0x0800, // windows taken over: their text alignment is left alone
};

// Framework text alignment bits (0 is left and top).
enum : unsigned short {
    KX_ALIGN_CENTER = 0x0001,
    KX_ALIGN_RIGHT = 0x0002,
    KX_ALIGN_BASELINE = 0x0004,
    KX_ALIGN_BOTTOM = 0x0008,
};

constexpr unsigned short KX_MAP_ISOTROPIC = MM_ISOTROPIC;
constexpr unsigned short KX_MAP_ANISOTROPIC = MM_ANISOTROPIC;

// Kinds of PutRect.
enum : unsigned short {
    KX_RECT_FRAME = 0,  // outline with the current pen
    KX_RECT_FILL = 1,   // filled with the device's brush
    KX_RECT_DRAW = 2,   // pen and brush
    KX_RECT_INVERT = 3, // inverted
    KX_RECT_FOCUS = 4,  // focus rectangle
};

// Styles of the filled shapes.
enum : unsigned short {
    KX_STYLE_OUTLINE = 0, // the pen alone
    KX_STYLE_FILL = 1,    // the brush alone
    KX_STYLE_BOTH = 2,    // pen and brush
};

class KXCORE_API KxDisplayDevice : public KxDevice {
public:
    KxDisplayDevice(unsigned short type, KxApplication* app);
    // Marks the device as being destroyed; the tools it points to are the caller's and stay.
    ~KxDisplayDevice() override;

    void Display(const char* prefix) override;
    void InitializeDC() override;
    void ResetDC() override;

    // Windows recompute the user rectangle from their client area.
    virtual void UpdateUserRect();
    virtual void DCAttrSet();
    virtual KxSize GetTextSize(const char* text, int withLeading);
    virtual int PutStr(const char* text);
    virtual int PosStr(const KxPosition& position, const char* text);
    virtual int PutText(const KxRectangle& rectangle, unsigned short format, const char* text);

    // Sets or clears bits, then re-derives the text alignment and the user rectangle's orientation.
    unsigned short SetFlags(unsigned short bits, int on);
    unsigned short GetFlags() const { return wFlags; }
    bool IsTopDown() const { return (wFlags & KX_DEV_TOP_DOWN) != 0; }
    bool IsLive() const { return (wFlags & KX_DEV_LIVE) != 0; }

    const KxRectangle& GetUserRect() const { return oUserRect; }
    void SetUserRect(const KxRectangle& rectangle) { oUserRect = rectangle; }
    KxSize GetUserSize() const { return oUserRect.Dims(); }
    short GetUserWidth() const { return GetUserSize().GetWidth(); }
    short GetUserHeight() const { return GetUserSize().GetHeight(); }
    // y as Windows takes it: unchanged on a top-down device, else the user height minus y.
    int AdjustY(int y) const { return IsTopDown() ? y : GetUserHeight() - y; }

    // Attribute setters return the previous value.
    KxPen* SetPen(KxPen* pen);
    KxBrush* SetBrush(KxBrush* brush);
    // Also measures "H" and asks the font for its description.
    KxFont* SetFont(KxFont* font);
    KxBitmap* SetBitmap(KxBitmap* bitmap);
    KxBrush* SetBackground(KxBrush* brush);
    KxIcon* SetIcon(KxIcon* icon);
    unsigned short SetDrawMode(unsigned short mode);
    unsigned short SetBackMode(unsigned short mode);
    KxColor SetTextColor(const KxColor& color);
    KxColor SetBackColor(const KxColor& color);
    KxColor GetTextColor() const { return KxColor(dwTextColor); }
    KxColor GetBackColor() const { return KxColor(dwBackColor); }
    unsigned short SetTextAlignment(unsigned short alignment);
    unsigned short GetTextAlignment() const;
    KxPen* GetPen() const { return opPen; }
    KxBrush* GetBrush() const { return opBrush; }
    KxFont* GetFont() const { return opFont; }
    KxBitmap* GetBitmap() const { return opBitmap; }
    KxBrush* GetBackground() const { return opBackground; }
    KxIcon* GetIcon() const { return opIcon; }
    unsigned short GetDrawMode() const { return wDrawMode; }
    unsigned short GetBackMode() const { return wBackMode; }

    // Selects the object into a held DC; `saved` keeps the DC's own object from the first selection,
    // and a null object (or one without handle) puts it back.
    void InstallObject(KxDispObject* object, HGDIOBJ& saved);

    int SetMapping(unsigned short mode);
    unsigned short GetMapping() const { return wMapMode; }
    void SetOrigin(const KxPosition& origin, int viewport);
    KxPosition GetOrigin(int viewport) const;
    // Only in the isotropic and anisotropic modes.
    int SetExtents(const KxSize& extents, int viewport);
    KxSize GetExtents(int viewport) const;

    unsigned short GetTabWidth() const { return wTabWidth; }
    unsigned short GetTabOrigin() const { return wTabOrigin; }
    const KxPosition& GetTextCursor() const { return oTextCursor; }
    short GetCharWidth(int ch);
    short GetCharHeight(int ch);
    int FrmtPutStr(const char* format, ...);
    int FrmtPosStr(const KxPosition& position, const char* format, ...);
    int FrmtPutText(const KxRectangle& rectangle, unsigned short textFormat, const char* format, ...);

    void Clear();
    void Clear(const KxRectangle& rectangle);
    void ClearToEndOfLine();
    void ClearToEndOfPage();

    int MoveTo(const KxPosition& position);
    int LineTo(const KxPosition& position);
    int PutPolyline(const KxPosition& offset, KxPolyline* polyline);
    int PutRect(const KxRectangle& rectangle, unsigned short kind);
    void InvertRect(const KxRectangle& rectangle);
    int PutArc(const KxRectangle& rectangle, const KxPosition& start, const KxPosition& end);
    int PutCircle(const KxRectangle& rectangle, unsigned short style);
    int PutEllipse(const KxRectangle& rectangle, unsigned short style);
    int PutChord(const KxRectangle& rectangle, const KxPosition& start, const KxPosition& end,
                 unsigned short style);
    int PutPie(const KxRectangle& rectangle, const KxPosition& start, const KxPosition& end,
               unsigned short style);
    int PutPolygon(const KxPosition& offset, KxPolyline* polyline, unsigned short style, int winding);

    // Raster operations are indices 0 to 15 of the device's table.
    int PutIcon(const KxPosition& position, KxIcon* icon);
    int PutBitmap(const KxPosition& position, const KxSize& size, KxBitmap* bitmap, unsigned short rop);
    int PutPattern(const KxPosition& position, const KxSize& size, KxBrush* brush, unsigned short rop);
    int CopyBits(KxDisplayDevice* source, const KxPosition& dest, const KxSize& size,
                 const KxPosition& sourcePos, unsigned short rop);
    int StretchBits(KxDisplayDevice* source, const KxPosition& dest, const KxSize& destSize,
                    const KxPosition& sourcePos, const KxSize& sourceSize, unsigned short rop);
    int Fill(const KxPosition& position, const KxColor& color);

protected:
    // A Windows rectangle of a user rectangle, its Y adjusted.
    KxRect DeviceRect(const KxRectangle& rectangle) const;
    void InstallHandle(HGDIOBJ handle, HGDIOBJ& saved);
    void InstallBitmap(KxBitmap* bitmap);
    // Moves the DC to the text cursor.
    void PlaceCursor();
    // The text cursor from the DC's current position.
    void TakeCursor();
    short LineHeight();

    unsigned short wFlags;
    KxRectangle oUserRect;
    unsigned short wMapMode = MM_TEXT;
    short coWinOrgX = 0;
    short coWinOrgY = 0;
    short coWinExtX = 1;
    short coWinExtY = 1;
    short coViewOrgX = 0;
    short coViewOrgY = 0;
    short coViewExtX = 1;
    short coViewExtY = 1;
    unsigned short wTabWidth = 40;
    unsigned short wTabOrigin = 0;
    KxPosition oTextCursor;
    short coCharWidth = 1;
    short coCharHeight = 1;
    COLORREF dwTextColor = 0;
    COLORREF dwBackColor = 0xFFFFFF;
    unsigned short wBackMode = OPAQUE;
    unsigned short wDrawMode = R2_COPYPEN;
    unsigned short wTextAlign = TA_UPDATECP;
    KxBitmap* opBitmap = nullptr;
    KxPen* opPen = nullptr;
    KxBrush* opBrush = nullptr;
    KxBrush* opBackground = nullptr;
    KxFont* opFont = nullptr;
    KxIcon* opIcon = nullptr;
    HGDIOBJ hSavedFont;
    HGDIOBJ hSavedBrush;
    HGDIOBJ hSavedPen;
    HGDIOBJ hSavedBitmap;
};

// y as Windows takes it from the device: unchanged when top-down, else the user height minus y.
KXCORE_API int KX_WIN_ADJUST_Y(const KxDisplayDevice* device, int y);
