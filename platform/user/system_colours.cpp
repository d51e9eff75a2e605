/*
 * Keeps a table of colours and a cache of brushes for the session, and serves both to drawing code
 * and to applications. A brush is made from its colour when first asked for and then reused, so
 * the two must change together. SetSysColors sees to that by dropping the cached brush, then tells
 * the desktop's children and invalidates what is on screen.
 */
#include "user/system_colours.h"
#include "entry_points.h"

#include "kernel/session.h"
#include "user/paint_regions.h"
#include "user/visible_region.h"
#include "user/window_tree.h"

#include <array>

namespace kx::platform {
namespace {

// The highest index plus one, 21 entries. Colours are looked up by position, so default_scheme
// must stay in the order of the COLOR_ indexes.
constexpr int colour_count = COLOR_BTNHIGHLIGHT + 1;

// The "Windows Default" scheme of Windows 3.1.
constexpr std::array<COLORREF, colour_count> default_scheme{
    RGB(192, 192, 192), // scroll bar
    RGB(192, 192, 192), // background
    RGB(0, 0, 128),     // active caption
    RGB(255, 255, 255), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(255, 255, 232), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(0, 0, 0),       // inactive caption text
    RGB(255, 255, 255), // button highlight
};

struct SystemColours {
    std::array<COLORREF, colour_count> colours = default_scheme;
    std::array<HBRUSH, colour_count> brushes{};
};

SystemColours& system_colours() {
    return session_local<SystemColours>();
}

bool valid(int index) {
    return index >= 0 && index < colour_count;
}

} // namespace

HBRUSH system_brush(int index) {
    SystemColours& s = system_colours();
    if (!valid(index))
        return HBRUSH();
    // A reference into the cache, so the brush made below is kept for the next caller.
    // SetSysColors deletes it when its colour changes.
    HBRUSH& brush = s.brushes[std::size_t(index)];
    if (!brush)
        brush = CreateSolidBrush(s.colours[std::size_t(index)]);
    return brush;
}

HBRUSH real_brush(HBRUSH brush) {
    int value = brush.value();
    // With 21 colours, values 1 to 21 give indexes 0 to 20; a null handle (0) and values from 22
    // up come back unchanged.
    return value > 0 && value <= colour_count ? system_brush(value - 1) : brush;
}

} // namespace kx::platform

using namespace kx::platform;

COLORREF kx::api::GetSysColor(int index) {
    return valid(index) ? system_colours().colours[std::size_t(index)] : 0;
}

void kx::api::SetSysColors(int count, const int* indexes, const COLORREF* colours) {
    if (count <= 0 || !indexes || !colours)
        return;
    SystemColours& s = system_colours();
    for (int i = 0; i < count; ++i) {
        int index = indexes[i];
        // A bad index skips its own pair only; the rest are still applied.
        if (!valid(index))
            continue;
        s.colours[std::size_t(index)] = colours[i];
        if (HBRUSH& brush = s.brushes[std::size_t(index)]) {
            ::DeleteObject(brush);
            // Cleared so that system_brush makes a brush of the new colour instead of returning a
            // deleted handle.
            brush = HBRUSH();
        }
    }
    Window& desktop = window_manager().desktop();
    for (HWND h : desktop.children)
        ::SendMessage(h, WM_SYSCOLORCHANGE, 0, 0);
    // own_pixels leaves out visible children, so each window invalidates just what it shows
    // itself.
    for (HWND h : subtree(desktop))
        if (Window* w = find_window(h))
            invalidate_on_screen(*w, own_pixels(*w));
}
