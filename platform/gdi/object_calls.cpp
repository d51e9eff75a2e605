// Stock objects, selection and deletion, pens and brushes.
#include "entry_points.h"
#include "gdi/gdi_state.h"

#include <algorithm>
#include <cstring>

using namespace kx::platform;

namespace {

// Looks through the current and the saved states of every device context but one. Saved states
// count because restoring one would bring its bitmap back into use.
bool selected_elsewhere(HBITMAP bitmap, HDC except) {
    bool found = false;
    gdi().dcs.for_each([&](HDC hdc, const DeviceContext& dc) {
        // The context's own states are skipped, so it may select again a bitmap it already holds
        // or has saved.
        if (hdc == except)
            return;
        if (dc.state.bitmap == bitmap)
            found = true;
        for (const DcState& saved : dc.saved)
            if (saved.bitmap == bitmap)
                found = true;
    });
    return found;
}

// Puts the handle in the slot, moves one reference from the old object to the new and returns the
// old handle. The new handle must resolve, which SelectObject has checked. Selecting the same
// object again takes one off and adds one, leaving its count as it was.
template <class H> HGDIOBJ swap_selection(H& slot, HGDIOBJ object) {
    H previous = slot;
    slot = H(object.value());
    if (GdiObject* p = find_object(previous))
        --p->references;
    find_object(object)->references++;
    return previous;
}

template <class T> int copy_out(const T& value, int size, void* buffer) {
    // Without a buffer the caller learns how many bytes to provide.
    if (!buffer)
        return int(sizeof(T));
    // A short buffer gets the leading bytes only, and a negative size copies nothing.
    int n = std::clamp(size, 0, int(sizeof(T)));
    std::memcpy(buffer, &value, std::size_t(n));
    return n;
}

HBRUSH add_brush(BrushObject brush) {
    return HBRUSH(add_object(GdiObject{std::move(brush)}).value());
}

} // namespace

HGDIOBJ kx::api::GetStockObject(int index) {
    if (index < 0 || index >= int(gdi().stock.size()))
        return HGDIOBJ();
    return gdi().stock[std::size_t(index)];
}

HGDIOBJ kx::api::SelectObject(HDC hdc, HGDIOBJ handle) {
    DeviceContext* dc = find_dc(hdc);
    GdiObject* object = find_object(handle);
    if (!dc || !object)
        return HGDIOBJ();
    DcState& s = dc->state;
    if (object->as<PenObject>())
        return swap_selection(s.pen, handle);
    if (object->as<BrushObject>())
        return swap_selection(s.brush, handle);
    if (object->as<FontObject>())
        return swap_selection(s.font, handle);
    if (object->as<BitmapObject>()) {
        HBITMAP bitmap(handle.value());
        // An ordinary bitmap can be in one memory context at a time, so that two contexts never
        // draw on the same surface. Stock bitmaps are exempt.
        if (dc->kind != DcKind::memory || (!object->stock && selected_elsewhere(bitmap, hdc)))
            return HGDIOBJ();
        return swap_selection(s.bitmap, handle);
    }
    // A region becomes the clip region instead of filling a slot, so the value returned is the
    // result code of SelectClipRgn in the form of a handle, not a previous object.
    if (object->as<Region>())
        return HGDIOBJ(WORD(::SelectClipRgn(hdc, HRGN(handle.value()))));
    return HGDIOBJ();
}

BOOL kx::api::DeleteObject(HGDIOBJ handle) {
    GdiObject* object = find_object(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE; // stock objects outlive every application
    // The count kept by swap_selection guards the handles stored in device contexts: removing the
    // object now would leave them pointing at nothing.
    if (object->references > 0)
        return FALSE; // still selected into a device context
    gdi().objects.remove(handle);
    return TRUE;
}

int kx::api::GetObject(HGDIOBJ handle, int size, void* buffer) {
    GdiObject* object = find_object(handle);
    if (!object)
        return 0;
    if (auto* pen = object->as<PenObject>())
        return copy_out(LOGPEN{UINT(pen->style), {pen->width, 0}, pen->colour}, size, buffer);
    if (auto* brush = object->as<BrushObject>()) {
        // A pattern brush reports its source bitmap's handle in the hatch field, the same field
        // from which CreateBrushIndirect reads it.
        auto hatch = std::int16_t(brush->style == BS_PATTERN ? brush->pattern_source.value() : brush->hatch);
        return copy_out(LOGBRUSH{UINT(brush->style), brush->colour, hatch}, size, buffer);
    }
    if (auto* font = object->as<FontObject>())
        return copy_out(font->description, size, buffer);
    if (auto* bitmap = object->as<BitmapObject>()) {
        // With four planes, each plane holds one bit per pixel, so the row size below is that of a
        // single plane.
        int bits = bitmap->planes == 4 ? 1 : bitmap->bits_pixel;
        // Rows are padded to 16 bits: a width of 17 at one bit per pixel gives (17 + 15) / 16 * 2
        // = 4 bytes. The pixel pointer stays null.
        BITMAP info{0,
                    std::int16_t(bitmap->surface.width),
                    std::int16_t(bitmap->surface.height),
                    std::int16_t((bitmap->surface.width * bits + 15) / 16 * 2),
                    bitmap->planes,
                    bitmap->bits_pixel,
                    nullptr};
        return copy_out(info, size, buffer);
    }
    return 0;
}

BOOL kx::api::UnrealizeObject(HGDIOBJ handle) {
    // Brushes are realised afresh at every use, aligned to the brush origin of that moment.
    return find_object(handle) ? TRUE : FALSE;
}

DWORD kx::api::SetBrushOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return 0;
    POINT previous = dc->state.brush_org;
    dc->state.brush_org = {x, y};
    return DWORD(MAKELONG(WORD(previous.x), WORD(previous.y)));
}

DWORD kx::api::GetBrushOrg(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? DWORD(MAKELONG(WORD(dc->state.brush_org.x), WORD(dc->state.brush_org.y))) : 0;
}

HPEN kx::api::CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return HPEN();
    // A negative width becomes 0, which draws as one pixel.
    return HPEN(add_object(GdiObject{PenObject{style, std::max(width, 0), colour}}).value());
}

HPEN kx::api::CreatePenIndirect(const LOGPEN* pen) {
    // Only the x member of the width is used.
    return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : HPEN();
}

HBRUSH kx::api::CreateSolidBrush(COLORREF colour) {
    return add_brush({BS_SOLID, colour, 0, {}, {}});
}

HBRUSH kx::api::CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return HBRUSH();
    return add_brush({BS_HATCHED, colour, hatch, {}, {}});
}

HBRUSH kx::api::CreatePatternBrush(HBITMAP bitmap) {
    auto* source = find_object_as<BitmapObject>(bitmap);
    // An empty bitmap is refused because its sides are the divisors of the remainders below.
    if (!source || source->surface.width == 0 || source->surface.height == 0)
        return HBRUSH();
    Surface tile(8, 8, source->surface.format);
    // The remainders repeat a small bitmap, so one 3 pixels wide fills the columns 0 1 2 0 1 2 0
    // 1, while a larger one is cut to its top-left corner. As the tile is a copy, the brush does
    // not depend on the bitmap afterwards.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.row(y)[x] = source->surface.at(x % source->surface.width, y % source->surface.height);
    return add_brush({BS_PATTERN, 0, 0, std::move(tile), bitmap});
}

HBRUSH kx::api::CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush)
        return HBRUSH();
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        // This is the shared stock brush, not a new object; DeleteObject accepts it and leaves it
        // in place.
        return HBRUSH(GetStockObject(NULL_BRUSH).value());
    case BS_HATCHED:
        return CreateHatchBrush(brush->lbHatch, brush->lbColor);
    case BS_PATTERN:
        // WORD undoes the sign that a handle such as 0x9000 takes on in a signed 16-bit field.
        return ::CreatePatternBrush(HBITMAP(WORD(brush->lbHatch)));
    default:
        return HBRUSH();
    }
}
