/*
 * Collects what one drawing call needs from a DC: the surface, the clip in surface pixels, and the
 * pen and brush translated to the surface's format. A call obtains a Target from Target::of,
 * converts its coordinates with to_surface, and draws through painter(). Logical points pass
 * through the DC's mapping and are then shifted by device_origin. When the Target is destroyed,
 * the changed area of a screen DC goes to the display. The DC and surface are borrowed and must
 * outlive the Target.
 */
#include "gdi/target.h"

#include "gdi/gdi_state.h"

namespace kx::platform {

namespace {

// One byte per row with bit 7 leftmost; a set bit takes the brush colour.
constexpr BYTE hatch_rows[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, // HS_HORIZONTAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL: top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL: bottom left to top right
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

// Lets pen() return a reference even when the DC's pen handle finds no pen; its PS_NULL style then
// makes line_style() return none.
PenObject null_pen{PS_NULL, 0, 0};

} // namespace

std::optional<Target> Target::of(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || dc->kind == DcKind::information)
        return std::nullopt;
    Surface* surface = dc_surface(*dc);
    if (!surface)
        return std::nullopt;
    // Starting from the surface's bounds and only intersecting afterwards keeps the clip inside
    // the pixel array.
    Region clip(surface->bounds());
    if (dc->visible)
        clip = Region::combine(clip, *dc->visible, RGN_AND);
    // The DC's own clip is relative to its device origin, unlike the visible region, so a copy is
    // shifted and the stored region stays as it was. With origin (100, 50), a clip starting at (0,
    // 0) starts at (100, 50) on the surface.
    if (dc->state.clip) {
        Region own = *dc->state.clip;
        own.offset(dc->device_origin.x, dc->device_origin.y);
        clip = Region::combine(clip, own, RGN_AND);
    }
    return Target(dc, surface, clip.rects());
}

Target::Target(DeviceContext* dc, Surface* surface, std::vector<RECT> clip)
    : dc_(dc), on_screen_(dc->kind == DcKind::screen), painter_(*surface, std::move(clip)),
      format_(surface->format) {}

Target::Target(Target&& other) noexcept
    : dc_(other.dc_), on_screen_(other.on_screen_), painter_(std::move(other.painter_)),
      format_(other.format_) {
    // The moved-from object is still destroyed, and must not present the same change a second
    // time.
    other.on_screen_ = false;
}

Target::~Target() {
    if (on_screen_ && !rect_empty(painter_.changed()))
        gdi().display->present(painter_.changed());
}

POINT Target::to_surface(POINT logical) const {
    POINT p = dc_->state.mapping.to_device(logical);
    return {p.x + dc_->device_origin.x, p.y + dc_->device_origin.y};
}

POINT Target::to_logical(POINT surface) const {
    return dc_->state.mapping.to_logical(
        {surface.x - dc_->device_origin.x, surface.y - dc_->device_origin.y});
}

// The corners are sorted after mapping because a mapping that flips an axis would put bottom above
// top.
RECT Target::to_surface(const RECT& logical) const {
    POINT a = to_surface(logical.left, logical.top);
    POINT b = to_surface(logical.right, logical.bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<Paint> Target::paint(HBRUSH handle) const {
    auto* brush = find_object_as<BrushObject>(handle);
    if (!brush || brush->style == BS_NULL)
        return std::nullopt;
    const DcState& s = dc_->state;
    Paint paint;
    // The brush origin moves with the device origin, so a pattern keeps its alignment to the DC's
    // own (0, 0) wherever that lies on the surface.
    paint.origin_x = s.brush_org.x + dc_->device_origin.x;
    paint.origin_y = s.brush_org.y + dc_->device_origin.y;
    switch (brush->style) {
    case BS_SOLID: {
        Paint solid = Paint::solid(pixel(brush->colour));
        solid.origin_x = paint.origin_x;
        solid.origin_y = paint.origin_y;
        return solid;
    }
    case BS_HATCHED: {
        paint.is_solid = false;
        // With a transparent background the gaps are marked as not drawn, and the surface shows
        // through them.
        paint.all_drawn = s.bk_mode == OPAQUE;
        Pixel ink = pixel(brush->colour);
        Pixel gap = pixel(s.bk_colour);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool on = (hatch_rows[brush->hatch][y] >> (7 - x)) & 1;
                paint.cells[std::size_t(y * 8 + x)] = on ? ink : gap;
                paint.drawn[std::size_t(y * 8 + x)] = on || paint.all_drawn;
            }
        return paint;
    }
    default: { // BS_PATTERN
        paint.is_solid = false;
        paint.drawn.fill(true);
        const Surface& tile = brush->pattern;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                Pixel p = tile.at(x, y);
                // A mono pattern on a colour surface has no colours of its own: its 0 bits take
                // the DC's text colour and its 1 bits the background colour. If the formats match,
                // the pixel value is copied unchanged.
                COLORREF c = tile.format == PixelFormat::mono && format_ != PixelFormat::mono
                                 ? (p ? s.bk_colour : s.text_colour)
                                 : colour_from_pixel(tile.format, p);
                paint.cells[std::size_t(y * 8 + x)] = tile.format == format_ ? p : pixel(c);
            }
        return paint;
    }
    }
}

const PenObject& Target::pen() const {
    auto* pen = find_object_as<PenObject>(dc_->state.pen);
    return pen ? *pen : null_pen;
}

BYTE Target::pen_rop() const {
    return rop3_from_rop2(dc_->state.rop2);
}

std::optional<LineStyle> Target::line_style() const {
    const PenObject& p = pen();
    if (p.style == PS_NULL)
        return std::nullopt;
    LineStyle style;
    // A pen of width 0 still draws one pixel.
    style.width = std::max(1, dc_->state.mapping.width_to_device(p.width));
    // Dashes are kept for lines one pixel wide. A PS_DASH pen of width 1 that the mapping scales
    // to 3 pixels is drawn solid.
    style.pen_style = style.width > 1 || p.style == PS_INSIDEFRAME ? PS_SOLID : p.style;
    style.ink = pixel(p.colour);
    style.gap = pixel(dc_->state.bk_colour);
    style.opaque_gaps = dc_->state.bk_mode == OPAQUE;
    style.rop = pen_rop();
    return style;
}

} // namespace kx::platform
