// The mouse cursor: LoadCursor (a module's cursor resources, and USER's stock cursors for no
// instance), the current cursor and its display count, confinement, and the display that draws it.
#include "user/cursor_state.h"

#include "gdi/cursor_display.h"
#include "gdi/region.h"
#include "kernel/session.h"
#include "user/icon_stock.h"
#include "user/icon_store.h"
#include "user/input_state.h"

#include <windows.h>

#include <algorithm>
#include <optional>

using namespace kx::platform;

namespace {

// One record per session. The shape is kept beside the handle so that a move or a change of the
// count can show the cursor without reading its bitmaps again.
struct CursorState {
    HCURSOR cursor;
    int display_count = 0; // shown while not negative
    std::optional<RECT> confined;
    std::optional<CursorLook> shape; // of the cursor, as last made
};

CursorState& cursor_state() {
    return session_local<CursorState>();
}

// An empty shape hides the cursor, be it for a negative count or for want of a picture.
void show_on_display() {
    CursorState& s = cursor_state();
    show_cursor_on_display(s.display_count >= 0 ? s.shape : std::nullopt, cursor_position());
}

RECT screen_rect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

namespace kx::platform {

POINT confine_cursor(POINT p) {
    RECT area = cursor_state().confined.value_or(screen_rect());
    // Right and bottom lie outside the rectangle: a width of 640 allows x up to 639. The std::max
    // keeps the upper bound from falling below the lower one, which std::clamp does not allow: an
    // empty area with left and right both 100 gives 100, not 99.
    return POINT{std::clamp(p.x, area.left, std::max(area.left, area.right - 1)),
                 std::clamp(p.y, area.top, std::max(area.top, area.bottom - 1))};
}

void cursor_moved() {
    show_on_display();
}

} // namespace kx::platform

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR cursorName) {
    return load_icon_resource(instance ? instance : stock_instance(), cursorName, IconKind::cursor);
}

HCURSOR SetCursor(HCURSOR cursor) {
    CursorState& s = cursor_state();
    HCURSOR previous = s.cursor;
    // Setting the same cursor again, as happens on mouse moves, costs no work on the display.
    if (cursor != previous) {
        s.cursor = cursor;
        auto bitmaps = cursor ? loaded_icon_bitmaps(cursor) : std::nullopt;
        s.shape = bitmaps ? cursor_shape_of(*bitmaps) : std::nullopt;
        show_on_display();
    }
    return previous;
}

HCURSOR GetCursor() {
    return cursor_state().cursor;
}

int ShowCursor(BOOL show) {
    CursorState& s = cursor_state();
    // Calls add up: after two hides from 0 the count is -2, and it takes two shows to bring the
    // cursor back.
    s.display_count += show ? 1 : -1;
    show_on_display();
    return s.display_count;
}

void ClipCursor(const RECT* rect) {
    CursorState& s = cursor_state();
    if (!rect) {
        s.confined.reset();
        return;
    }
    RECT area = rect_intersection(rect_normalised(*rect), screen_rect());
    // Stored before confine_cursor is called, since that reads it. The cursor is then moved only
    // if it lies outside.
    s.confined = area;
    POINT now = cursor_position();
    POINT inside = confine_cursor(now);
    if (inside.x != now.x || inside.y != now.y)
        SetCursorPos(inside.x, inside.y);
}

void GetClipCursor(LPRECT rect) {
    if (rect)
        *rect = cursor_state().confined.value_or(screen_rect());
}
