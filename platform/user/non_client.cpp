/*
 * Works out the rectangles around a client area from style bits and system metrics. frame_kind
 * chooses the frame and frame_thickness its width; the geometry functions begin with that inset,
 * then allow for caption, menu and scroll bars. client_of and window_around work on bare
 * rectangles, while layout_of takes the stored rect and client of a Window as they are, so both
 * must be up to date before it is called.
 */
#include "user/non_client.h"

#include <algorithm>

namespace kx::platform {
namespace {

int caption_height() {
    return GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
}

RECT inset(const RECT& r, int d) {
    return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// A window smaller than its frame would give edges that cross: with left 8 and right 2, right
// becomes 8 and the width 0.
RECT at_least_empty(RECT r) {
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

} // namespace

FrameKind frame_kind(DWORD style, DWORD ex_style) {
    if (style & WS_THICKFRAME)
        return FrameKind::thick;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so WS_DLGFRAME counts as a dialog frame
    // only without WS_BORDER. A captioned window with neither WS_THICKFRAME nor
    // WS_EX_DLGMODALFRAME goes on to the border case.
    if ((ex_style & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER)))
        return FrameKind::dialog;
    if (style & WS_BORDER)
        return FrameKind::border;
    return FrameKind::none;
}

int frame_thickness(FrameKind kind) {
    switch (kind) {
    case FrameKind::thick:
        return GetSystemMetrics(SM_CXFRAME);
    case FrameKind::dialog:
        return GetSystemMetrics(SM_CXDLGFRAME);
    case FrameKind::border:
        return GetSystemMetrics(SM_CXBORDER);
    case FrameKind::none:
        break;
    }
    return 0;
}

bool has_caption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

RECT client_of(const RECT& window, DWORD style, DWORD ex_style, int menu_bar_height) {
    RECT client = inset(window, frame_thickness(frame_kind(style, ex_style)));
    if (has_caption(style))
        client.top += caption_height();
    client.top += menu_bar_height;
    if (style & WS_VSCROLL)
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    return at_least_empty(client);
}

// Undoes client_of by insetting with a negative distance, except where at_least_empty had to
// correct the client.
RECT window_around(const RECT& client, DWORD style, DWORD ex_style, bool menu_bar) {
    RECT window = inset(client, -frame_thickness(frame_kind(style, ex_style)));
    if (has_caption(style))
        window.top -= caption_height();
    if (menu_bar)
        window.top -= GetSystemMetrics(SM_CYMENU);
    if (style & WS_VSCROLL)
        window.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        window.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return window;
}

RECT first_menu_row(SIZE window, DWORD style, DWORD ex_style) {
    RECT row = inset(RECT{0, 0, window.cx, window.cy}, frame_thickness(frame_kind(style, ex_style)));
    if (has_caption(style))
        row.top += caption_height();
    row.bottom = row.top + GetSystemMetrics(SM_CYMENU);
    return at_least_empty(row);
}

bool has_menu_bar(const Window& window) {
    return !(window.style & WS_CHILD) && window.menu;
}

NonClientLayout layout_of(const Window& w) {
    NonClientLayout l;
    l.window = RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    l.client = rect_offset(w.client, -w.rect.left, -w.rect.top);
    // A minimised window gets only its window and client rectangles; the other parts stay empty,
    // which callers read as absent.
    if (w.style & WS_MINIMIZE)
        return l;
    l.frame = frame_kind(w.style, w.ex_style);
    l.thickness = frame_thickness(l.frame);
    RECT inner = inset(l.window, l.thickness);
    int top = inner.top;
    if (has_caption(w.style)) {
        l.caption = RECT{inner.left, top, inner.right, top + caption_height()};
        top = l.caption.bottom;
        int box_w = GetSystemMetrics(SM_CXSIZE);
        int box_h = GetSystemMetrics(SM_CYSIZE);
        if (w.style & WS_SYSMENU)
            l.system_box = RECT{inner.left, inner.top, inner.left + box_w, inner.top + box_h};
        // The boxes are placed from the right edge inwards. With right at 196 and boxes 18 wide,
        // the maximize box takes 178 to 196 and the minimize box 160 to 178; without a maximize
        // box the minimize box moves up to 178 to 196.
        int right = inner.right;
        if (w.style & WS_MAXIMIZEBOX) {
            l.maximize_box = RECT{right - box_w, inner.top, right, inner.top + box_h};
            right -= box_w;
        }
        if (w.style & WS_MINIMIZEBOX)
            l.minimize_box = RECT{right - box_w, inner.top, right, inner.top + box_h};
    }
    if (has_menu_bar(w))
        l.menu_bar = RECT{inner.left, top, inner.right, top + w.menu_rows * GetSystemMetrics(SM_CYMENU)};
    const RECT& c = l.client;
    if (w.style & WS_VSCROLL)
        l.vertical_bar = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    if (w.style & WS_HSCROLL)
        l.horizontal_bar = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    // The corner is left over only when both bars exist, and its far edges come from them, so they
    // must be laid out first.
    if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL))
        l.size_box = RECT{c.right, c.bottom, l.vertical_bar.right, l.horizontal_bar.bottom};
    return l;
}

} // namespace kx::platform
