// The display device's drawing primitives: lines, shapes, bitmaps, patterns, blits and fills.
#include <kx/core/gfx/kxappres.h>
#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxicon.h>
#include <kx/core/gfx/kxpen.h>
#include <kx/core/gfx/kxpolyline.h>
#include <kx/core/object/kxdiag.h>

#include <algorithm>
#include <vector>

namespace {

// The raster operations of the framework's indices.
constexpr DWORD raster_codes[] = {
    SRCCOPY,   SRCCOPY,    SRCPAINT, SRCAND,   SRCINVERT, SRCERASE,  NOTSRCCOPY, NOTSRCERASE,
    MERGECOPY, MERGEPAINT, PATCOPY,  PATPAINT, PATINVERT, DSTINVERT, BLACKNESS,  WHITENESS,
};

// An invalid index is reported and runs as raster code 0.
DWORD RasterCode(unsigned short index) {
    // Indices 0 and 1 both give SRCCOPY and 3 gives SRCAND; 16 is the first index out of range.
    if (index < std::size(raster_codes))
        return raster_codes[index];
    KxDispMsg("KxDisplayDevice:  Invalid raster op code:  %d", index);
    return 0;
}

// Selects the library's clear brush (outline only) or clear pen (fill only) for one shape and puts the
// DC's previous one back afterwards.
class ShapeStyle {
public:
    // Any other style, KX_STYLE_BOTH among them, selects nothing, so the shape is drawn with the
    // pen and brush already in the DC. The same happens when the library tool is missing.
    ShapeStyle(HDC hdc, unsigned short style) : hdc_(hdc) {
        const KxAppRes& shared = KxLibraryResources();
        if (style == KX_STYLE_OUTLINE && shared.opClearBrush)
            previous_ = SelectObject(hdc, HGDIOBJ(shared.opClearBrush->GetHandle()));
        else if (style == KX_STYLE_FILL && shared.opClearPen)
            previous_ = SelectObject(hdc, HGDIOBJ(shared.opClearPen->GetHandle()));
    }
    ~ShapeStyle() {
        if (previous_)
            SelectObject(hdc_, previous_);
    }
    // A copy would put the previous object back a second time.
    ShapeStyle(const ShapeStyle&) = delete;
    ShapeStyle& operator=(const ShapeStyle&) = delete;

private:
    HDC hdc_;
    HGDIOBJ previous_;
};

// Draws one shape with the style's pen and brush, within a selected DC.
template <class Draw> int DrawStyled(KxDisplayDevice& device, unsigned short style, Draw draw) {
    device.SelectDC();
    int result;
    {
        const ShapeStyle styled(device.GetDC(), style);
        result = draw(device.GetDC());
    }
    device.ReleaseDC();
    return result;
}

// Callers may give the corners in either order, and the Y adjustment can turn top and bottom
// round. Squared relies on the result, because it compares width and height as nonnegative
// numbers.
KxRect Normalised(KxRect r) {
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// The square centred in the rectangle: the longer side loses half the difference at its start and
// the rest at its end.
KxRect Squared(KxRect r) {
    // A rectangle 101 wide and 50 high differs by 51, so the start is 25 and the end 26: left 0
    // and right 101 become 25 and 75, a width of 50. An odd difference takes its extra unit from
    // the right or bottom.
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int difference = std::abs(width - height);
    const int start = difference / 2;
    const int end = start + difference % 2;
    if (width > height) {
        r.left += start;
        r.right -= end;
    } else {
        r.top += start;
        r.bottom -= end;
    }
    return r;
}

} // namespace

// ----- Lines -------------------------------------------------------------------------------------

// Both take the DC first, so that a DC obtained for them starts at the previous cursor.
int KxDisplayDevice::MoveTo(const KxPosition& position) {
    SelectDC();
    // Kept in user coordinates, so a DC obtained later is moved to the same point by InitializeDC.
    oTextCursor = position;
    // Read before ReleaseDC, which clears hDC when this was the outermost selection.
    const int moved = hDC ? 1 : 0;
    ::MoveTo(hDC, position.GetX(), AdjustY(position.GetY()));
    ReleaseDC();
    return moved;
}

int KxDisplayDevice::LineTo(const KxPosition& position) {
    SelectDC();
    oTextCursor = position;
    // Draws from the DC's current position. A MoveTo followed by a LineTo joins up even if the DC
    // was released in between, since the new DC starts at the stored cursor.
    const int result = ::LineTo(hDC, position.GetX(), AdjustY(position.GetY()));
    ReleaseDC();
    return result;
}

namespace {

// The polyline's points moved by the offset, Y adjusted for the device.
std::vector<POINT> DevicePoints(const KxDisplayDevice& device, const KxPosition& offset,
                                const KxPolyline& line) {
    std::vector<POINT> points(line.GetPointCount());
    for (unsigned short i = 0; i < line.GetPointCount(); ++i) {
        const KxPoint& p = line.GetPoints()[i];
        // The offset is added before Y is adjusted, so a positive y offset moves the line up on a
        // Y-up device. With height 200, point (10, 20) and offset (5, 30) give (15, 150); a
        // top-down device gives (15, 50).
        points[i] = {p.x + offset.GetX(), device.AdjustY(p.y + offset.GetY())};
    }
    return points;
}

// Guards the calls that dereference the polyline: null or fewer than two points makes them return
// 0 without taking a DC.
bool HasLine(const KxPolyline* polyline) {
    return polyline && polyline->GetPointCount() >= 2;
}

} // namespace

int KxDisplayDevice::PutPolyline(const KxPosition& offset, KxPolyline* polyline) {
    if (!HasLine(polyline))
        return 0;
    const std::vector<POINT> points = DevicePoints(*this, offset, *polyline);
    SelectDC();
    const int result = Polyline(hDC, points.data(), static_cast<int>(points.size()));
    ReleaseDC();
    return result;
}

// ----- Shapes ------------------------------------------------------------------------------------

int KxDisplayDevice::PutRect(const KxRectangle& rectangle, unsigned short kind) {
    const KxRect r = DeviceRect(rectangle);
    SelectDC();
    // Only the frame and the drawn rectangle report their outcome; the other kinds, an unknown one
    // included, return 1.
    int result = 1;
    switch (kind) {
    case KX_RECT_FRAME: {
        ::MoveTo(hDC, r.left, r.top);
        // The four edges are drawn in order round to the starting corner, and a failed edge does
        // not stop the later ones. The result is 1 only if all four succeeded.
        const BOOL drawn[] = {::LineTo(hDC, r.right, r.top), ::LineTo(hDC, r.right, r.bottom),
                              ::LineTo(hDC, r.left, r.bottom), ::LineTo(hDC, r.left, r.top)};
        result = std::all_of(std::begin(drawn), std::end(drawn), [](BOOL ok) { return ok != 0; }) ? 1 : 0;
        break;
    }
    case KX_RECT_FILL: {
        // The device's own brush comes first, then the brush saved from the DC, and stock white
        // when neither exists.
        HGDIOBJ brush = opBrush && opBrush->GetHandle() ? HGDIOBJ(opBrush->GetHandle()) : hSavedBrush;
        if (!brush)
            brush = GetStockObject(WHITE_BRUSH);
        FillRect(hDC, &r, HBRUSH(brush.value()));
        break;
    }
    case KX_RECT_DRAW:
        // Windows leaves out the right and bottom edges here, while the frame above runs along
        // them: with a right of 10 and a one-pixel pen, this ends at column 9 and the frame at
        // column 10.
        result = Rectangle(hDC, r.left, r.top, r.right, r.bottom);
        break;
    // Inverting the same rectangle again restores the pixels. The focus rectangle is drawn by XOR
    // and is removed in the same way.
    case KX_RECT_INVERT:
        ::InvertRect(hDC, &r);
        break;
    case KX_RECT_FOCUS:
        DrawFocusRect(hDC, &r);
        break;
    default:
        break;
    }
    ReleaseDC();
    return result;
}

void KxDisplayDevice::InvertRect(const KxRectangle& rectangle) {
    PutRect(rectangle, KX_RECT_INVERT);
}

int KxDisplayDevice::PutArc(const KxRectangle& rectangle, const KxPosition& start, const KxPosition& end) {
    const KxRect r = Normalised(DeviceRect(rectangle));
    SelectDC();
    // The start and end points only give directions from the centre, so they need not lie on the
    // curve. An arc has no inside, hence no style and no brush.
    const int result = Arc(hDC, r.left, r.top, r.right, r.bottom, start.GetX(), AdjustY(start.GetY()),
                           end.GetX(), AdjustY(end.GetY()));
    ReleaseDC();
    return result;
}

int KxDisplayDevice::PutEllipse(const KxRectangle& rectangle, unsigned short style) {
    const KxRect r = Normalised(DeviceRect(rectangle));
    return DrawStyled(*this, style, [&](HDC hdc) { return Ellipse(hdc, r.left, r.top, r.right, r.bottom); });
}

int KxDisplayDevice::PutCircle(const KxRectangle& rectangle, unsigned short style) {
    // Normalised must come first, as Squared expects ordered edges.
    const KxRect r = Squared(Normalised(DeviceRect(rectangle)));
    return DrawStyled(*this, style, [&](HDC hdc) { return Ellipse(hdc, r.left, r.top, r.right, r.bottom); });
}

int KxDisplayDevice::PutChord(const KxRectangle& rectangle, const KxPosition& start, const KxPosition& end,
                              unsigned short style) {
    const KxRect r = Normalised(DeviceRect(rectangle));
    return DrawStyled(*this, style, [&](HDC hdc) {
        return Chord(hdc, r.left, r.top, r.right, r.bottom, start.GetX(), AdjustY(start.GetY()), end.GetX(),
                     AdjustY(end.GetY()));
    });
}

int KxDisplayDevice::PutPie(const KxRectangle& rectangle, const KxPosition& start, const KxPosition& end,
                            unsigned short style) {
    const KxRect r = Normalised(DeviceRect(rectangle));
    return DrawStyled(*this, style, [&](HDC hdc) {
        return Pie(hdc, r.left, r.top, r.right, r.bottom, start.GetX(), AdjustY(start.GetY()), end.GetX(),
                   AdjustY(end.GetY()));
    });
}

int KxDisplayDevice::PutPolygon(const KxPosition& offset, KxPolyline* polyline, unsigned short style,
                                int winding) {
    if (!HasLine(polyline))
        return 0;
    const std::vector<POINT> points = DevicePoints(*this, offset, *polyline);
    return DrawStyled(*this, style, [&](HDC hdc) {
        // The fill mode belongs to the DC, which an outer caller may still be using, so it is put
        // back after the polygon. The mode matters where edges cross: a five-pointed star drawn in
        // one stroke is filled in the middle with WINDING and left open there with ALTERNATE.
        const int previousMode = GetPolyFillMode(hdc);
        SetPolyFillMode(hdc, winding ? WINDING : ALTERNATE);
        const int result = Polygon(hdc, points.data(), static_cast<int>(points.size()));
        SetPolyFillMode(hdc, previousMode);
        return result;
    });
}

// ----- Images ------------------------------------------------------------------------------------

int KxDisplayDevice::PutIcon(const KxPosition& position, KxIcon* icon) {
    KxIcon* drawn = icon ? icon : opIcon;
    if (!drawn || !drawn->GetHandle())
        return 0;
    SelectDC();
    // The position is the icon's top left corner, so on a Y-up device the icon reaches down from
    // it.
    const int result = DrawIcon(hDC, position.GetX(), AdjustY(position.GetY()), drawn->GetIcon());
    ReleaseDC();
    return result;
}

int KxDisplayDevice::PutBitmap(const KxPosition& position, const KxSize& size, KxBitmap* bitmap,
                               unsigned short rop) {
    KxBitmap* drawn = bitmap ? bitmap : opBitmap;
    if (!drawn || !drawn->GetHandle())
        return 0;
    const DWORD code = RasterCode(rop);
    SelectDC();
    // BitBlt copies between DCs, so the bitmap is selected into a temporary memory DC. Copying
    // starts at the bitmap's corner (0, 0), and the size is passed on without being compared with
    // the bitmap's.
    const HDC memory = CreateCompatibleDC(hDC);
    const HGDIOBJ previous = SelectObject(memory, drawn->GetHandle());
    const int result = BitBlt(hDC, position.GetX(), AdjustY(position.GetY()), size.GetWidth(),
                              size.GetHeight(), memory, 0, 0, code);
    // The bitmap has to leave the memory DC before that is deleted, so that its owner can select
    // it elsewhere or delete it.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC();
    return result;
}

int KxDisplayDevice::PutPattern(const KxPosition& position, const KxSize& size, KxBrush* brush,
                                unsigned short rop) {
    const DWORD code = RasterCode(rop);
    SelectDC();
    // Selected after SelectDC, so that the brush goes straight into the held DC. Without a brush
    // argument, the pattern is painted with the device's current one.
    KxBrush* previous = brush ? SetBrush(brush) : nullptr;
    const int result =
        PatBlt(hDC, position.GetX(), AdjustY(position.GetY()), size.GetWidth(), size.GetHeight(), code);
    // Tests the argument and not the previous brush, which may be null; SetBrush then puts the
    // DC's own brush back.
    if (brush)
        SetBrush(previous);
    ReleaseDC();
    return result;
}

int KxDisplayDevice::CopyBits(KxDisplayDevice* source, const KxPosition& dest, const KxSize& size,
                              const KxPosition& sourcePos, unsigned short rop) {
    if (!source)
        return 0;
    const DWORD code = RasterCode(rop);
    SelectDC();
    // The source may be this same device: the second SelectDC then only raises the count, and the
    // two releases bring it back down.
    source->SelectDC();
    const int result = BitBlt(hDC, dest.GetX(), AdjustY(dest.GetY()), size.GetWidth(), size.GetHeight(),
                              source->GetDC(), sourcePos.GetX(), AdjustY(sourcePos.GetY()), code);
    source->ReleaseDC();
    ReleaseDC();
    return result;
}

int KxDisplayDevice::StretchBits(KxDisplayDevice* source, const KxPosition& dest, const KxSize& destSize,
                                 const KxPosition& sourcePos, const KxSize& sourceSize, unsigned short rop) {
    if (!source)
        return 0;
    const DWORD code = RasterCode(rop);
    SelectDC();
    source->SelectDC();
    // Unlike CopyBits, this scales when the sizes differ: a 20 by 10 source and a 40 by 20
    // destination double the picture.
    const int result = StretchBlt(
        hDC, dest.GetX(), AdjustY(dest.GetY()), destSize.GetWidth(), destSize.GetHeight(), source->GetDC(),
        sourcePos.GetX(), AdjustY(sourcePos.GetY()), sourceSize.GetWidth(), sourceSize.GetHeight(), code);
    source->ReleaseDC();
    ReleaseDC();
    return result;
}

int KxDisplayDevice::Fill(const KxPosition& position, const KxColor& color) {
    SelectDC();
    // The colour is the boundary, not the paint: the fill spreads from the position with the DC's
    // current brush until it meets that colour.
    const int result = FloodFill(hDC, position.GetX(), AdjustY(position.GetY()), color.RGB());
    ReleaseDC();
    return result;
}
