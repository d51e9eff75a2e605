/*
 * Draws the frame, caption, menu bar and scroll bars of a window from the rectangles that
 * layout_of computes. paint_non_client takes one DC for the whole window, passes it through the
 * painting steps and releases it at the end. Empty rectangles mark parts the window lacks. The
 * caption_active flag of the window selects active or inactive colours for frame and caption
 * alike.
 */
#include "user/non_client_paint.h"

#include "user/frame_painter.h"
#include "user/menu_bar.h"
#include "user/non_client.h"
#include "user/scroll_bar_paint.h"
#include "user/system_colours.h"
#include "user/window_dcs.h"

#include <algorithm>

namespace kx::platform {
namespace {

void paint_frame(const FramePainter& p, const NonClientLayout& l, bool active) {
    const RECT& w = l.window;
    if (l.frame == FrameKind::none)
        return;
    p.outline(w, COLOR_WINDOWFRAME);
    // A one pixel border is complete with its outer line; what follows would draw inside the
    // client area.
    if (l.thickness <= 1)
        return;
    RECT band{w.left + 1, w.top + 1, w.right - 1, w.bottom - 1};
    int band_colour = l.frame == FrameKind::thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                                  : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // The coloured band is drawn as nested one pixel rings. A thick frame of 4 has its outer line,
    // 2 rings and an inner line; a dialog frame of 4 has the outer line and 3 rings, with no inner
    // line.
    int inner_width = l.frame == FrameKind::thick ? l.thickness - 2 : l.thickness - 1;
    for (int i = 0; i < inner_width; ++i)
        p.outline(RECT{band.left + i, band.top + i, band.right - i, band.bottom - i}, band_colour);
    if (l.frame != FrameKind::thick)
        return;
    int t = l.thickness;
    p.outline(RECT{w.left + t - 1, w.top + t - 1, w.right - t + 1, w.bottom - t + 1}, COLOR_WINDOWFRAME);
    // The notches that mark where sizing from a corner begins.
    int corner = GetSystemMetrics(SM_CXSIZE) + t;
    for (int x : {w.left + corner, w.right - corner - 1}) {
        p.vertical(x, w.top, w.top + t, COLOR_WINDOWFRAME);
        p.vertical(x, w.bottom - t, w.bottom, COLOR_WINDOWFRAME);
    }
    for (int y : {w.top + corner, w.bottom - corner - 1}) {
        p.horizontal(w.left, w.left + t, y, COLOR_WINDOWFRAME);
        p.horizontal(w.right - t, w.right, y, COLOR_WINDOWFRAME);
    }
}

void paint_system_box(const FramePainter& p, const RECT& box) {
    RECT face{box.left, box.top, box.right - 1, box.bottom};
    p.fill(face, COLOR_BTNFACE);
    p.vertical(box.right - 1, box.top, box.bottom, COLOR_WINDOWFRAME);
    int mid = centre(face.top, face.bottom);
    RECT bar{face.left + 3, mid - 1, face.right - 3, mid + 2};
    // The shadow goes first, one pixel down and right, so that the bar covers all of it but its
    // lower and right edges.
    p.fill(rect_offset(bar, 1, 1), COLOR_BTNSHADOW);
    p.fill(bar, COLOR_BTNHIGHLIGHT);
    p.outline(bar, COLOR_WINDOWFRAME);
}

enum class BoxArrow { up, down, up_and_down };

void paint_caption_box(const FramePainter& p, const RECT& box, BoxArrow arrow) {
    // The first column is the line that separates the box from its left neighbour, so the face
    // starts one pixel in. The system box has its line on the right instead.
    RECT face{box.left + 1, box.top, box.right, box.bottom};
    p.vertical(box.left, box.top, box.bottom, COLOR_WINDOWFRAME);
    p.raised(face);
    int x = centre(face.left, face.right) - 1;
    int y = centre(face.top, face.bottom);
    switch (arrow) {
    case BoxArrow::up:
        p.triangle(x, y - 2, 4, false);
        break;
    case BoxArrow::down:
        p.triangle(x, y - 2, 4, true);
        break;
    case BoxArrow::up_and_down:
        p.triangle(x, y - 6, 4, false);
        p.triangle(x, y + 1, 4, true);
        break;
    }
}

void paint_caption(const FramePainter& p, const Window& window, const NonClientLayout& l, bool active) {
    if (rect_empty(l.caption))
        return;
    // The last row of the caption rectangle is the line below the bar and is kept out of the fill
    // and the text.
    RECT bar{l.caption.left, l.caption.top, l.caption.right, l.caption.bottom - 1};
    p.fill(bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    p.horizontal(l.caption.left, l.caption.right, l.caption.bottom - 1, COLOR_WINDOWFRAME);
    if (!rect_empty(l.system_box))
        paint_system_box(p, l.system_box);
    // A maximised window shows both arrows, matching the SC_RESTORE that a press on this box then
    // sends.
    if (!rect_empty(l.maximize_box))
        paint_caption_box(p, l.maximize_box,
                          (window.style & WS_MAXIMIZE) ? BoxArrow::up_and_down : BoxArrow::up);
    if (!rect_empty(l.minimize_box))
        paint_caption_box(p, l.minimize_box, BoxArrow::down);

    // The title is centred in the space between the boxes, not in the whole bar. Either box on the
    // right may be missing, so the leftmost edge found is the limit.
    RECT text = bar;
    if (!rect_empty(l.system_box))
        text.left = l.system_box.right;
    for (const RECT* box : {&l.minimize_box, &l.maximize_box})
        if (!rect_empty(*box))
            text.right = std::min(text.right, box->left);
    // The previous font, background mode and text colour are kept and put back, since the menu bar
    // and scroll bars are painted with the same DC afterwards.
    HDC hdc = p.hdc();
    HGDIOBJ font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int mode = SetBkMode(hdc, TRANSPARENT);
    COLORREF colour = SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(hdc, window.text.c_str(), int(window.text.size()), &text,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(hdc, colour);
    SetBkMode(hdc, mode);
    SelectObject(hdc, font);
}

} // namespace

void paint_non_client(Window& window) {
    NonClientLayout l = layout_of(window);
    if (window.style & WS_MINIMIZE)
        return;
    HDC hdc = acquire_window_dc(window, true);
    FramePainter p(hdc);
    bool active = window.caption_active;
    paint_frame(p, l, active);
    paint_caption(p, window, l, active);
    if (!rect_empty(l.menu_bar))
        paint_menu_bar_of(window, hdc, l.menu_bar);
    // Both calls are made whether or not the window has the bars; a missing one arrives as an
    // empty rectangle.
    paint_scroll_bar(hdc, l.vertical_bar, window.scroll_bars[SB_VERT], true, system_brush(COLOR_SCROLLBAR));
    paint_scroll_bar(hdc, l.horizontal_bar, window.scroll_bars[SB_HORZ], false,
                     system_brush(COLOR_SCROLLBAR));
    if (!rect_empty(l.size_box))
        p.fill(l.size_box, COLOR_BTNFACE);
    release_window_dc(window, hdc);
}

} // namespace kx::platform
