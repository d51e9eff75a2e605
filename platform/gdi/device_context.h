// A device context: a small stack of drawing states over one target surface.
#pragma once

#include "gdi/mapping.h"
#include "gdi/region.h"
#include "gdi/surface.h"

#include <win/gdi.h>

#include <optional>
#include <vector>

namespace kx::platform {

// What SaveDC saves and RestoreDC brings back.
struct DcState {
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap; // memory DCs
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF bk_colour = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int poly_fill_mode = ALTERNATE;
    int stretch_mode = BLACKONWHITE;
    UINT text_align = TA_LEFT | TA_TOP;
    POINT brush_org{0, 0};
    POINT position{0, 0}; // logical
    Mapping mapping;
    std::optional<Region> clip; // device coordinates of the DC; none means no clip region
    int justify_extra = 0;
    int justify_breaks = 0;
    int char_extra = 0;
};

enum class DcKind {
    screen,      // CreateDC("DISPLAY"), and window DCs
    memory,      // CreateCompatibleDC: draws into its selected bitmap
    information, // CreateIC: answers questions, draws nothing
};

struct DeviceContext {
    DcKind kind = DcKind::screen;
    // Window DCs: where the DC's device (0, 0) lies on the screen, and the part of the screen it
    // may draw on; none means the whole screen.
    POINT device_origin{0, 0};
    std::optional<Region> visible;
    DcState state;
    std::vector<DcState> saved;
};

} // namespace kx::platform
