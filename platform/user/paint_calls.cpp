// Invalid regions, BeginPaint and EndPaint, the DCs of windows.
#include "entry_points.h"
#include "gdi/gdi_state.h"
#include "gdi/window_dc.h"
#include "user/caret.h"
#include "user/paint_regions.h"
#include "user/painting.h"
#include "user/window_dcs.h"
#include "user/window_tree.h"

using namespace kx::platform;

namespace {

const Region* region_of(HRGN handle) {
    return find_object_as<Region>(handle);
}

// A null rectangle stands for the whole client area, as it does for callers of InvalidateRect and
// ValidateRect.
Region client_part(const Window& w, const RECT* rect) {
    return rect ? Region(rect_normalised(*rect)) : Region(client_size_rect(w));
}

// Sends the erase message with a DC limited to the part being painted; true when it erased.
bool erase_background(Window& w, const Region& part) {
    // The handle is kept because the window's procedure may destroy the window during the erase
    // message; w must not be touched after it, and the DC is released only if the window can still
    // be found.
    HWND handle = w.handle;
    HDC hdc = acquire_window_dc(w, false);
    begin_paint_area(w, hdc, part);
    UINT message = paint_message_of(w) == WM_PAINTICON ? WM_ICONERASEBKGND : WM_ERASEBKGND;
    bool erased = SendMessage(handle, message, hdc.value(), 0) != 0;
    if (Window* still = find_window(handle))
        release_window_dc(*still, hdc);
    return erased;
}

void paint_now(HWND handle) {
    // The frame comes before the client area. Its message can destroy the window or change its
    // update region, so the window is looked up only afterwards.
    paint_frame_if_pending(handle);
    Window* w = find_window(handle);
    if (w && !w->update.empty() && is_shown(*w))
        SendMessage(handle, paint_message_of(*w), paint_message_of(*w) == WM_PAINTICON, 0);
}

} // namespace

BOOL kx::api::InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    Window* w = find_window(window);
    // A null handle is a valid request here, so it is handled before the check for an unknown
    // window. The erase argument plays no part in this case, as invalidate_all requests erasing
    // itself.
    if (!window) {
        // The whole screen: every window and the desktop.
        for (HWND h : subtree(window_manager().desktop()))
            if (Window* each = find_window(h))
                invalidate_all(*each);
        invalidate_on_screen(window_manager().desktop(), Region(window_manager().desktop().rect));
        return TRUE;
    }
    if (!w)
        return FALSE;
    invalidate_client(*w, client_part(*w, rect), erase);
    return TRUE;
}

BOOL kx::api::InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    Window* w = find_window(window);
    if (!w)
        return FALSE;
    // A null handle, or one that yields no region, leads to the whole client area.
    const Region* r = region ? region_of(region) : nullptr;
    invalidate_client(*w, r ? *r : client_part(*w, nullptr), erase);
    return TRUE;
}

BOOL kx::api::ValidateRect(HWND window, const RECT* rect) {
    Window* w = find_window(window);
    if (!w)
        return FALSE;
    validate_client(*w, client_part(*w, rect));
    return TRUE;
}

BOOL kx::api::ValidateRgn(HWND window, HRGN region) {
    Window* w = find_window(window);
    if (!w)
        return FALSE;
    const Region* r = region ? region_of(region) : nullptr;
    validate_client(*w, r ? *r : client_part(*w, nullptr));
    return TRUE;
}

void kx::api::UpdateWindow(HWND window) {
    Window* w = find_window(window);
    if (!w)
        return;
    for (HWND h : subtree(*w))
        paint_now(h);
}

BOOL kx::api::GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    Window* w = find_window(window);
    if (!w)
        return FALSE;
    // The region is copied before erasing, because the erase message runs window code that may
    // change w->update or destroy the window. The answer comes from the copy, and the update
    // region itself stays in place until it is painted or validated.
    Region part = w->update;
    if (erase && w->erase_pending && !part.empty()) {
        // The flag is cleared before the message goes out, so a BeginPaint called while it is
        // handled does not erase a second time.
        w->erase_pending = false;
        erase_background(*w, part);
    }
    if (rect)
        *rect = part.empty() ? RECT{} : part.box();
    return !part.empty();
}

int kx::api::GetUpdateRgn(HWND window, HRGN region, BOOL erase) {
    Window* w = find_window(window);
    Region* target = find_object_as<Region>(region);
    if (!w || !target)
        return ERROR;
    *target = w->update;
    if (erase && w->erase_pending && !target->empty()) {
        w->erase_pending = false;
        erase_background(*w, *target);
    }
    return target->complexity();
}

HDC kx::api::BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* w = find_window(window);
    if (!w || !paint)
        return HDC();
    paint_frame_if_pending(window);
    if (!(w = find_window(window)))
        return HDC();
    hide_caret_while_painting(window);
    Region part = w->update;
    bool erase = w->erase_pending;
    // The update region and the erase flag are taken over and cleared before anything is sent, so
    // whatever the erase handler invalidates is kept for the next paint instead of being lost.
    w->update = Region();
    w->erase_pending = false;
    *paint = PAINTSTRUCT{};
    // An update region can outlast a change of size, so its box is cut to the present client area:
    // 10 to 300 in a client 200 wide gives 10 to 200.
    paint->rcPaint = part.empty() ? RECT{} : rect_intersection(part.box(), client_size_rect(*w));
    // fErase tells the program that erasing is still its job, so it is set only when the erase
    // message returned zero.
    if (erase && !part.empty())
        paint->fErase = !erase_background(*w, part);
    if (!(w = find_window(window)))
        return HDC();
    paint->hdc = acquire_window_dc(*w, false);
    begin_paint_area(*w, paint->hdc, part);
    return paint->hdc;
}

void kx::api::EndPaint(HWND window, const PAINTSTRUCT* paint) {
    Window* w = find_window(window);
    if (w && paint)
        release_window_dc(*w, paint->hdc);
    // Runs even when the window is gone or paint is null, to balance the hiding in BeginPaint.
    show_caret_after_painting(window);
}

HDC kx::api::GetDC(HWND window) {
    // A DC for the whole screen is created without a window to own it, which is why ReleaseDC has
    // to delete it.
    if (!window)
        return create_window_dc({0, 0}, Region(window_manager().desktop().rect));
    Window* w = find_window(window);
    return w ? acquire_window_dc(*w, false) : HDC();
}

HDC kx::api::GetWindowDC(HWND window) {
    if (!window)
        return ::GetDC(window);
    Window* w = find_window(window);
    return w ? acquire_window_dc(*w, true) : HDC();
}

int kx::api::ReleaseDC(HWND window, HDC hdc) {
    if (Window* w = find_window(window))
        return release_window_dc(*w, hdc);
    if (window)
        return 0;
    // Without a window, each one is asked in turn until one releases the DC; the short circuit
    // keeps later windows from being asked after that. If none had it, it is deleted as a DC of
    // the screen.
    bool released = false;
    window_manager().for_each(
        [&](HWND, Window& each) { released = released || release_window_dc(each, hdc); });
    return released || ::DeleteDC(hdc); // a DC of the whole screen
}
