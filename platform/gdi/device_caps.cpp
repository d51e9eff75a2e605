// GetDeviceCaps: the answers of a Windows 3.1 display driver for the session's adapter; a memory
// DC answers for the screen it is compatible with, as on Windows.
#include "entry_points.h"
#include "gdi/gdi_state.h"

using namespace kx::platform;

// The handle is only looked up to see that it exists, and the DC's kind plays no part. An unknown
// handle gives 0, just as an unlisted index does.
int kx::api::GetDeviceCaps(HDC hdc, int index) {
    if (!find_dc(hdc))
        return 0;
    GdiState& g = gdi();
    const ScreenMetrics& m = g.screen;
    // The resolution answers come from the surface being drawn into; sizes in millimetres, colour
    // counts and aspects come from the metrics, so the two have to describe the same screen.
    const Surface& screen = g.display->screen();
    switch (index) {
    case DRIVERVERSION:
        return 0x030A;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return m.width_mm;
    case VERTSIZE:
        return m.height_mm;
    case HORZRES:
        return screen.width;
    case VERTRES:
        return screen.height;
    case BITSPIXEL:
        return m.bits_pixel;
    case PLANES:
        return m.planes;
    case NUMBRUSHES:
        return -1;
    case NUMPENS:
        // Up to 16 colours there are five pens for each: 2 colours give 10 and 16 give 80. Above
        // that the answer is -1 instead of a count.
        return m.colours > 16 ? -1 : m.colours * 5;
    case NUMMARKERS:
        return 0;
    case NUMFONTS:
        return 0;
    case NUMCOLORS:
        return m.colours;
    case PDEVICESIZE:
        return 32;
    case CURVECAPS:
        return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS |
               CC_ROUNDRECT;
    case LINECAPS:
        return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_INTERIORS;
    case POLYGONALCAPS:
        return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED | PC_INTERIORS;
    case TEXTCAPS:
        return TC_OP_CHARACTER | TC_CP_STROKE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE;
    case CLIPCAPS:
        return CP_RECTANGLE;
    // RC_PALETTE is left out, which has to agree with the zero palette sizes answered below.
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
               RC_STRETCHBLT | RC_FLOODFILL;
    case ASPECTX:
        return m.aspect_x;
    case ASPECTY:
        return m.aspect_y;
    case ASPECTXY:
        // The diagonal is picked by whether the pixels are square, not calculated from the two
        // sides.
        return m.aspect_x == m.aspect_y ? 51 : 61;
    case LOGPIXELSX:
        return m.logpixels_x;
    case LOGPIXELSY:
        return m.logpixels_y;
    case SIZEPALETTE:
    case NUMRESERVED:
    case COLORRES:
        return 0; // no palette device
    default:
        return 0;
    }
}
