/*
 * Sets up the GDI state of a session and gives the rest of the GDI its way to handles and drawing
 * surfaces. The constructor works out the screen's metrics from the session's options and fills
 * the object table with the stock objects and the default bitmap. The free functions all reach
 * that state through gdi(), so a handle is looked up in the current session's tables. Lookups can
 * come back null, and callers must check for it.
 */
#include "gdi/gdi_state.h"

#include "display/session_display.h"
#include "kernel/session.h"

#include <cstdio>

namespace kx::platform {

namespace {

// The size in millimetres grows with the configured pixels: 800 by 600 in VGA mode gives 260 by
// 195. Multiplying before dividing matters, since 208 / 640 alone would be 0 in whole numbers.
ScreenMetrics metrics_for(const kxhost::SessionOptions& options) {
    // As the Windows 3.1 drivers of each adapter report them, scaled to the configured size.
    int w = options.screen_width;
    int h = options.screen_height;
    switch (options.display) {
    case kxhost::DisplayMode::true_colour:
        return {24, 1, 32767, w * 208 / 640, h * 156 / 480, 96, 96, 36, 36};
    case kxhost::DisplayMode::vga:
        return {1, 4, 16, w * 208 / 640, h * 156 / 480, 96, 96, 36, 36};
    case kxhost::DisplayMode::ega:
        // The EGA reference screen has 350 lines, not 480, and its pixels are taller than wide, so
        // the vertical resolution is 72 and the two aspect values differ.
        return {1, 4, 16, w * 208 / 640, h * 152 / 350, 96, 72, 38, 48};
    case kxhost::DisplayMode::monochrome:
        return {1, 1, 2, w * 208 / 640, h * 156 / 480, 96, 96, 36, 36};
    }
    return {};
}

GdiObject stock_object(auto data) {
    GdiObject object{data};
    object.stock = true;
    return object;
}

// Fields not set here stay zero, which for the width means natural proportions. The positive
// height is a cell height to FontEngine::realise.
LOGFONT stock_font(const char* face, int height, int weight, int pitch) {
    LOGFONT lf{};
    lf.lfHeight = std::int16_t(height);
    lf.lfWeight = std::int16_t(weight);
    lf.lfPitchAndFamily = BYTE(pitch);
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return lf;
}

} // namespace

GdiState::GdiState()
    : objects(0x0100), dcs(0x0100), display(&display_backend()), screen(metrics_for(session_options())) {

    // The stock constant is itself the array index, so it must stay below the array's size of 17.
    // SYSTEM_FIXED_FONT, 16, takes the last slot, and slot 9 has no stock object and keeps its
    // empty handle.
    auto add_stock = [&](int index, GdiObject object) {
        stock[std::size_t(index)] = objects.add(std::make_unique<GdiObject>(std::move(object)));
    };
    add_stock(WHITE_BRUSH, stock_object(BrushObject{BS_SOLID, RGB(255, 255, 255), 0, {}, {}}));
    add_stock(LTGRAY_BRUSH, stock_object(BrushObject{BS_SOLID, RGB(192, 192, 192), 0, {}, {}}));
    add_stock(GRAY_BRUSH, stock_object(BrushObject{BS_SOLID, RGB(128, 128, 128), 0, {}, {}}));
    add_stock(DKGRAY_BRUSH, stock_object(BrushObject{BS_SOLID, RGB(64, 64, 64), 0, {}, {}}));
    add_stock(BLACK_BRUSH, stock_object(BrushObject{BS_SOLID, RGB(0, 0, 0), 0, {}, {}}));
    add_stock(NULL_BRUSH, stock_object(BrushObject{BS_NULL, 0, 0, {}, {}}));
    add_stock(WHITE_PEN, stock_object(PenObject{PS_SOLID, 0, RGB(255, 255, 255)}));
    add_stock(BLACK_PEN, stock_object(PenObject{PS_SOLID, 0, RGB(0, 0, 0)}));
    add_stock(NULL_PEN, stock_object(PenObject{PS_NULL, 0, 0}));
    add_stock(OEM_FIXED_FONT,
              stock_object(FontObject{stock_font("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN)}));
    add_stock(ANSI_FIXED_FONT,
              stock_object(FontObject{stock_font("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN)}));
    add_stock(ANSI_VAR_FONT, stock_object(FontObject{
                                 stock_font("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS)}));
    add_stock(SYSTEM_FONT,
              stock_object(FontObject{stock_font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS)}));
    add_stock(DEVICE_DEFAULT_FONT,
              stock_object(FontObject{stock_font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS)}));
    add_stock(DEFAULT_PALETTE, stock_object(PaletteObject{}));
    add_stock(SYSTEM_FIXED_FONT,
              stock_object(FontObject{stock_font("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN)}));
    // Marked as stock like the others but kept out of the stock array, since no stock constant
    // names it.
    GdiObject mono = stock_object(BitmapObject{Surface(1, 1, PixelFormat::mono, 0), 1, 1, {0, 0}});
    default_bitmap = HBITMAP(objects.add(std::make_unique<GdiObject>(std::move(mono))).value());
}

// The millimetres come from the metrics fixed at construction, the pixels from the display's
// surface at the time of the call.
DeviceGeometry GdiState::geometry() const {
    const Surface& s = display->screen();
    return {screen.width_mm, screen.height_mm, s.width, s.height};
}

GdiState& gdi() {
    return session_local<GdiState>();
}

DeviceContext* find_dc(HDC hdc) {
    return gdi().dcs.find(hdc);
}

GdiObject* find_object(HGDIOBJ object) {
    return gdi().objects.find(object);
}

HGDIOBJ add_object(GdiObject object) {
    return gdi().objects.add(std::make_unique<GdiObject>(std::move(object)));
}

// Null for a memory DC whose bitmap handle does not resolve to a bitmap, and for a DC that is
// neither memory nor screen.
Surface* dc_surface(DeviceContext& dc) {
    if (dc.kind == DcKind::memory) {
        auto* bitmap = find_object_as<BitmapObject>(dc.state.bitmap);
        return bitmap ? &bitmap->surface : nullptr;
    }
    if (dc.kind == DcKind::screen)
        return &gdi().display->screen();
    return nullptr;
}

PixelFormat dc_format(DeviceContext& dc) {
    // Only a memory DC with a bitmap has a format of its own. The other cases, even a DC with no
    // surface, take the screen's format.
    Surface* surface = dc.kind == DcKind::memory ? dc_surface(dc) : nullptr;
    return surface ? surface->format : gdi().screen_format();
}

namespace {

// Adds to the count of the pen, brush, font and bitmap the state names, passing over handles that
// resolve to nothing. Retain and release must see the same four handles: if one is replaced in
// between, the old object keeps a count too many and the new one loses one.
void adjust(const DcState& state, int by) {
    for (HGDIOBJ handle :
         {HGDIOBJ(state.pen), HGDIOBJ(state.brush), HGDIOBJ(state.font), HGDIOBJ(state.bitmap)})
        if (GdiObject* object = find_object(handle))
            object->references += by;
}

} // namespace

void retain_state(const DcState& state) {
    adjust(state, 1);
}
void release_state(const DcState& state) {
    adjust(state, -1);
}

} // namespace kx::platform
