// The display device's state: construction, flags, attributes, mapping, and putting the state into a
// DC and taking it out again.
#include <kx/core/gfx/kxdispdev.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxfont.h>
#include <kx/core/gfx/kxpen.h>
#include <kx/core/object/kxdiag.h>

namespace {

// The device flags a module gives new devices, for devices without an application.
constexpr unsigned short default_device_flags = KX_DEV_TOP_DOWN;

// The text alignment bits that say where text stands vertically.
constexpr unsigned short vertical_alignment = TA_BASELINE;

// The rectangle with top and bottom swapped where needed, so that top is the larger (topAbove) or
// the smaller of the two.
KxRectangle Oriented(const KxRectangle& r, bool topAbove) {
    // Equal edges are not swapped. With topAbove, a rectangle of top 0 and bottom 100 becomes top
    // 100 and bottom 0, while left and right stay as they are.
    const bool swap = topAbove ? r.GetTop() < r.GetBottom() : r.GetTop() > r.GetBottom();
    return swap ? KxRectangle(r.GetLeft(), r.GetBottom(), r.GetRight(), r.GetTop()) : r;
}

// The cast to short keeps the sign of a packed coordinate: the word 0xFFF6 reads as -10, not
// 65526.
short Low(DWORD value) {
    return static_cast<short>(LOWORD(value));
}
short High(DWORD value) {
    return static_cast<short>(HIWORD(value));
}

} // namespace

KxDisplayDevice::KxDisplayDevice(unsigned short type, KxApplication* app)
    : KxDevice(type, app), wFlags(app ? app->GetDevFlags() : default_device_flags) {}

KxDisplayDevice::~KxDisplayDevice() {
    wFlags |= KX_DEV_DESTROYING;
}

void KxDisplayDevice::Display(const char* prefix) {
    DispObjectMsg("%swFlags=%04X, GetUserWidth()=%d, GetUserHeight()=%d", prefix ? prefix : "", wFlags,
                  GetUserWidth(), GetUserHeight());
}

void KxDisplayDevice::UpdateUserRect() {}

void KxDisplayDevice::DCAttrSet() {
    wFlags |= KX_DEV_ATTR_CHANGED;
}

// The vertical alignment is rebuilt on each call, whichever bits change: clearing the TA_BASELINE
// bits (24) also clears TA_BOTTOM (8), which is one of them, and a Y-up device then gets TA_BOTTOM
// back. A baseline alignment set earlier is therefore lost here. The new values are only stored; a
// held DC keeps its old text alignment.
unsigned short KxDisplayDevice::SetFlags(unsigned short bits, int on) {
    wFlags = static_cast<unsigned short>(on ? wFlags | bits : wFlags & ~bits);
    wTextAlign = static_cast<unsigned short>(wTextAlign & ~vertical_alignment);
    if (!IsTopDown())
        wTextAlign |= TA_BOTTOM;
    oUserRect = Oriented(oUserRect, !IsTopDown());
    return wFlags;
}

KxRect KxDisplayDevice::DeviceRect(const KxRectangle& rectangle) const {
    return KxRect(rectangle, IsTopDown(), GetUserHeight());
}

// ----- The DC's state ----------------------------------------------------------------------------

void KxDisplayDevice::InitializeDC() {
    // SelectDC calls this once for a newly obtained DC, so whatever was set while no DC was held
    // takes effect here. An attribute added to the class has to be applied here too, or it is lost
    // with the next DC.
    InstallBitmap(opBitmap);
    InstallObject(opBrush, hSavedBrush);
    InstallObject(opFont, hSavedFont);
    InstallObject(opPen, hSavedPen);
    PlaceCursor();
    ::SetTextColor(hDC, dwTextColor);
    ::SetBkColor(hDC, dwBackColor);
    ::SetBkMode(hDC, wBackMode);
    // Windows with either of these bits keep the text alignment their DC came with.
    if (!(wFlags & KX_DEV_NO_TEXT_ALIGN))
        ::SetTextAlign(hDC, wTextAlign);
    ::SetROP2(hDC, wDrawMode);
    ::SetMapMode(hDC, wMapMode);
    ::SetViewportOrg(hDC, coViewOrgX, coViewOrgY);
    ::SetViewportExt(hDC, coViewExtX, coViewExtY);
    ::SetWindowOrg(hDC, coWinOrgX, coWinOrgY);
    ::SetWindowExt(hDC, coWinExtX, coWinExtY);
}

// Puts the DC's own objects back before it is released and empties the saved handles, so that the
// next DC saves its own. The tool pointers stay, and InitializeDC selects them again.
void KxDisplayDevice::ResetDC() {
    InstallBitmap(nullptr);
    InstallObject(nullptr, hSavedBrush);
    InstallObject(nullptr, hSavedFont);
    InstallObject(nullptr, hSavedPen);
}

// The saved handle is written only while it is empty, so it keeps the DC's own object through
// several changes. Installing pen A, then pen B, then none saves the original at A, leaves it
// alone at B, and at the last step selects it again and clears the saved handle.
void KxDisplayDevice::InstallHandle(HGDIOBJ handle, HGDIOBJ& saved) {
    if (handle) {
        HGDIOBJ previous = SelectObject(hDC, handle);
        if (!saved)
            saved = previous;
    } else if (saved) {
        SelectObject(hDC, saved);
        saved = HGDIOBJ();
    }
}

void KxDisplayDevice::InstallObject(KxDispObject* object, HGDIOBJ& saved) {
    DCAttrSet();
    // Without a DC nothing is selected; the caller has stored the pointer already, and
    // InitializeDC installs it later.
    if (hDC)
        InstallHandle(object ? HGDIOBJ(object->GetHandle()) : HGDIOBJ(), saved);
}

void KxDisplayDevice::InstallBitmap(KxBitmap* bitmap) {
    DCAttrSet();
    if (hDC)
        InstallHandle(bitmap ? HGDIOBJ(bitmap->GetHandle()) : HGDIOBJ(), hSavedBitmap);
}

void KxDisplayDevice::PlaceCursor() {
    ::MoveTo(hDC, oTextCursor.GetX(), AdjustY(oTextCursor.GetY()));
}

// AdjustY is its own inverse, so it also turns a DC position back into user coordinates. On a Y-up
// device of height 200, a DC y of 50 gives 150, and PlaceCursor turns 150 into 50 again.
void KxDisplayDevice::TakeCursor() {
    const DWORD position = GetCurrentPosition(hDC);
    oTextCursor = KxPosition(Low(position), static_cast<short>(AdjustY(High(position))));
}

// ----- Tools and attributes ----------------------------------------------------------------------

KxPen* KxDisplayDevice::SetPen(KxPen* pen) {
    KxPen* previous = opPen;
    opPen = pen;
    InstallObject(pen, hSavedPen);
    return previous;
}

KxBrush* KxDisplayDevice::SetBrush(KxBrush* brush) {
    KxBrush* previous = opBrush;
    opBrush = brush;
    InstallObject(brush, hSavedBrush);
    return previous;
}

KxFont* KxDisplayDevice::SetFont(KxFont* font) {
    KxFont* previous = opFont;
    opFont = font;
    InstallObject(font, hSavedFont);
    // Comes after the installation, so that a DC held now already has the new font selected when
    // "H" is measured.
    GetCharWidth('H');
    GetCharHeight('H');
    if (font)
        font->GetInfo();
    return previous;
}

KxBitmap* KxDisplayDevice::SetBitmap(KxBitmap* bitmap) {
    KxBitmap* previous = opBitmap;
    opBitmap = bitmap;
    InstallBitmap(bitmap);
    return previous;
}

// The background brush is only remembered, not selected into the DC; the DC's brush is the one
// given to SetBrush.
KxBrush* KxDisplayDevice::SetBackground(KxBrush* brush) {
    DCAttrSet();
    KxBrush* previous = opBackground;
    opBackground = brush;
    return previous;
}

KxIcon* KxDisplayDevice::SetIcon(KxIcon* icon) {
    KxIcon* previous = opIcon;
    opIcon = icon;
    return previous;
}

// The stored value is the lasting one and the DC holds a copy, which is written at once if a DC is
// held and otherwise by InitializeDC. The previous value comes from the store, so it is right
// without a DC too. The back mode and the two colours work the same way.
unsigned short KxDisplayDevice::SetDrawMode(unsigned short mode) {
    DCAttrSet();
    const unsigned short previous = wDrawMode;
    wDrawMode = mode;
    if (hDC)
        ::SetROP2(hDC, mode);
    return previous;
}

unsigned short KxDisplayDevice::SetBackMode(unsigned short mode) {
    DCAttrSet();
    const unsigned short previous = wBackMode;
    wBackMode = mode;
    if (hDC)
        ::SetBkMode(hDC, mode);
    return previous;
}

KxColor KxDisplayDevice::SetTextColor(const KxColor& color) {
    DCAttrSet();
    const KxColor previous(dwTextColor);
    dwTextColor = color.RGB();
    if (hDC)
        ::SetTextColor(hDC, dwTextColor);
    return previous;
}

KxColor KxDisplayDevice::SetBackColor(const KxColor& color) {
    DCAttrSet();
    const KxColor previous(dwBackColor);
    dwBackColor = color.RGB();
    if (hDC)
        ::SetBkColor(hDC, dwBackColor);
    return previous;
}

unsigned short KxDisplayDevice::SetTextAlignment(unsigned short alignment) {
    DCAttrSet();
    const unsigned short previous = GetTextAlignment();
    // TA_UPDATECP is in every alignment set here, so text output starts at the DC's current
    // position and moves it on. Centre wins over right and baseline over bottom when both are
    // given: KX_ALIGN_CENTER with KX_ALIGN_BOTTOM gives 1 + 6 + 8 = 15.
    unsigned short align = TA_UPDATECP;
    if (alignment & KX_ALIGN_CENTER)
        align |= TA_CENTER;
    else if (alignment & KX_ALIGN_RIGHT)
        align |= TA_RIGHT;
    if (alignment & KX_ALIGN_BASELINE)
        align |= TA_BASELINE;
    else if (alignment & KX_ALIGN_BOTTOM)
        align |= TA_BOTTOM;
    wTextAlign = align;
    if (hDC)
        ::SetTextAlign(hDC, wTextAlign);
    return previous;
}

unsigned short KxDisplayDevice::GetTextAlignment() const {
    unsigned short alignment = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8).
    // The wider value must be compared whole and tested first, or right-aligned text would read as
    // centred.
    if ((wTextAlign & TA_CENTER) == TA_CENTER)
        alignment |= KX_ALIGN_CENTER;
    else if (wTextAlign & TA_RIGHT)
        alignment |= KX_ALIGN_RIGHT;
    if ((wTextAlign & TA_BASELINE) == TA_BASELINE)
        alignment |= KX_ALIGN_BASELINE;
    else if (wTextAlign & TA_BOTTOM)
        alignment |= KX_ALIGN_BOTTOM;
    return alignment;
}

// ----- Mapping -----------------------------------------------------------------------------------

int KxDisplayDevice::SetMapping(unsigned short mode) {
    if (mode == wMapMode)
        return 1;
    // Taken before the mode changes, so that a DC obtained here is first set up with the old mode
    // and the extents that belong to it.
    SelectDC();
    wMapMode = mode;
    DCAttrSet();
    if (hDC) {
        ::SetMapMode(hDC, mode);
        // Windows sets the extents itself when a fixed mode is chosen. They are read back, x in
        // the low word and y in the high word, so that the next InitializeDC repeats what this DC
        // had.
        const DWORD viewExt = GetViewportExt(hDC);
        const DWORD viewOrg = GetViewportOrg(hDC);
        const DWORD winExt = GetWindowExt(hDC);
        const DWORD winOrg = GetWindowOrg(hDC);
        coViewExtX = Low(viewExt);
        coViewExtY = High(viewExt);
        coViewOrgX = Low(viewOrg);
        coViewOrgY = High(viewOrg);
        coWinExtX = Low(winExt);
        coWinExtY = High(winExt);
        coWinOrgX = Low(winOrg);
        coWinOrgY = High(winOrg);
    }
    // Runs before ReleaseDC, so an override still finds the DC with the new mapping.
    UpdateUserRect();
    ReleaseDC();
    return 1;
}

// A nonzero viewport chooses the viewport origin, zero the window origin. The user rectangle is
// updated afterwards because an override may derive it from the mapping.
void KxDisplayDevice::SetOrigin(const KxPosition& origin, int viewport) {
    DCAttrSet();
    if (viewport) {
        coViewOrgX = origin.GetX();
        coViewOrgY = origin.GetY();
        if (hDC)
            ::SetViewportOrg(hDC, coViewOrgX, coViewOrgY);
    } else {
        coWinOrgX = origin.GetX();
        coWinOrgY = origin.GetY();
        if (hDC)
            ::SetWindowOrg(hDC, coWinOrgX, coWinOrgY);
    }
    UpdateUserRect();
}

KxPosition KxDisplayDevice::GetOrigin(int viewport) const {
    return viewport ? KxPosition(coViewOrgX, coViewOrgY) : KxPosition(coWinOrgX, coWinOrgY);
}

int KxDisplayDevice::SetExtents(const KxSize& extents, int viewport) {
    // Windows ignores extents in the other modes, so the call is refused before any stored value
    // changes.
    if (wMapMode != KX_MAP_ISOTROPIC && wMapMode != KX_MAP_ANISOTROPIC) {
        KxDispMsg(
            "SetExtents call is only valid\nfor mapping modes KX_MAP_ISOTROPIC\nand KX_MAP_ANISOTROPIC.");
        return 0;
    }
    Assert(extents.GetWidth() != 0 && extents.GetHeight() != 0, 892, "dispdev", "Assertion failure");
    DCAttrSet();
    if (viewport) {
        coViewExtX = extents.GetWidth();
        coViewExtY = extents.GetHeight();
        if (hDC)
            ::SetViewportExt(hDC, coViewExtX, coViewExtY);
    } else {
        coWinExtX = extents.GetWidth();
        coWinExtY = extents.GetHeight();
        if (hDC)
            ::SetWindowExt(hDC, coWinExtX, coWinExtY);
    }
    UpdateUserRect();
    return 1;
}

KxSize KxDisplayDevice::GetExtents(int viewport) const {
    return viewport ? KxSize(coViewExtX, coViewExtY) : KxSize(coWinExtX, coWinExtY);
}

int KX_WIN_ADJUST_Y(const KxDisplayDevice* device, int y) {
    return device->AdjustY(y);
}
