// The GDI of one session: its handle tables, stock objects, screen and fonts.
#pragma once

#include "display/display_backend.h"
#include "gdi/device_context.h"
#include "gdi/font_engine.h"
#include "gdi/objects.h"

#include "kernel/handle_table.h"

#include <array>
#include <memory>

namespace kx::platform {

struct ScreenMetrics {
    int bits_pixel;
    int planes;
    int colours;
    int width_mm;
    int height_mm;
    int logpixels_x;
    int logpixels_y;
    int aspect_x;
    int aspect_y;
};

class GdiState {
public:
    GdiState();

    HandleTable<HGDIOBJ, GdiObject> objects;
    HandleTable<HDC, DeviceContext> dcs;
    std::array<HGDIOBJ, 17> stock{};
    HBITMAP default_bitmap;  // the 1 x 1 monochrome bitmap of a new memory DC
    DisplayBackend* display; // the session's, chosen at boot
    ScreenMetrics screen;
    FontEngine fonts;

    PixelFormat screen_format() const { return display->screen().format; }
    DeviceGeometry geometry() const;
};

GdiState& gdi();

DeviceContext* find_dc(HDC hdc);
GdiObject* find_object(HGDIOBJ object);
template <class T> T* find_object_as(HGDIOBJ handle) {
    GdiObject* object = find_object(handle);
    return object ? object->as<T>() : nullptr;
}
HGDIOBJ add_object(GdiObject object);

// The surface a DC draws on (its bitmap's, or the screen), and its pixel format.
Surface* dc_surface(DeviceContext& dc);
PixelFormat dc_format(DeviceContext& dc);

// Keeps the reference counts of the objects a state names.
void retain_state(const DcState& state);
void release_state(const DcState& state);

} // namespace kx::platform
