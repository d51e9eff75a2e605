/*
 * Registers window classes from one table and unregisters them from the same table, so a new row
 * is covered by both loops. A row holds what differs between classes; register_classes adds the
 * shared parts, such as the global style and the arrow cursor. Both functions need the same
 * instance, because a class is found by name and instance together.
 */
#include "setup/classes.h"

#include "controls/pending_procedures.h"

#include <kx/zelctl/cpexports.h>

namespace zel {
namespace {

enum class Background { none, light_grey };

struct ClassSpec {
    const char* name;
    WNDPROC procedure;
    UINT style; // besides CS_GLOBALCLASS
    int extra_bytes;
    Background background;
};

// A change of width or height repaints the whole window, not just the newly exposed part.
constexpr UINT redrawn = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

const ClassSpec classes[] = {
    {"ZelDialog", &CPDLGPROC, redrawn, DLGWINDOWEXTRA, Background::light_grey},
    {"BorDlgZelDialog", &CPDLGPROC, redrawn, DLGWINDOWEXTRA, Background::light_grey},
    {"ZelCanvas", &CPCANVASWNDFN, CS_DBLCLKS, 0, Background::none},
    {"ZelCheckBox", &CPCHECKBOXWNDFN, redrawn, 10, Background::none},
    {"ZelRadioButton", &CPRADIOBUTTONWNDFN, redrawn, 10, Background::none},
    {"ZelStatic", &CPSTATICWNDFN, CS_DBLCLKS, 2, Background::none},
    {"ZelButton", &CPBUTTONWNDFN, redrawn, 8, Background::light_grey},
    {"ZelToolBar", &tool_bar_procedure, redrawn, 2, Background::light_grey},
    {"ZelMeter", &CPMETERWNDFN, CS_DBLCLKS, 8, Background::none},
    {"ZelSpin", &CPSPINWNDFN, CS_DBLCLKS, 6, Background::none},
};

} // namespace

void register_classes(HINSTANCE instance) {
    for (const ClassSpec& spec : classes) {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | spec.style;
        wc.lpfnWndProc = spec.procedure;
        wc.cbWndExtra = spec.extra_bytes;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        // Otherwise the brush stays null from the zero-initialisation, and the window procedure
        // has to paint the background itself.
        if (spec.background == Background::light_grey)
            wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH).value());
        wc.lpszClassName = spec.name;
        RegisterClass(&wc);
    }
}

void unregister_classes(HINSTANCE instance) {
    for (const ClassSpec& spec : classes)
        UnregisterClass(spec.name, instance);
}

} // namespace zel
