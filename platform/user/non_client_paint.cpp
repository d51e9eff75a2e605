#include "user/non_client_paint.h"

#include "user/menu_bar.h"
#include "user/non_client.h"
#include "user/scroll_bar_parts.h"
#include "user/system_colours.h"
#include "user/window_dcs.h"

#include <algorithm>

namespace kx::platform {
namespace {

class FramePainter {
public:
    explicit FramePainter(HDC hdc) : hdc_(hdc) {}

    void fill(const RECT& r, int colour) const { FillRect(hdc_, &r, system_brush(colour)); }
    void outline(const RECT& r, int colour) const { FrameRect(hdc_, &r, system_brush(colour)); }
    void horizontal(int x0, int x1, int y, int colour) const { fill(RECT{x0, y, x1, y + 1}, colour); }
    void vertical(int x, int y0, int y1, int colour) const { fill(RECT{x, y0, x + 1, y1}, colour); }

    // A raised grey button face: white light from the top left, a two-pixel shadow at the
    // bottom right.
    void raised(const RECT& r) const {
        fill(r, COLOR_BTNFACE);
        horizontal(r.left, r.right - 1, r.top, COLOR_BTNHIGHLIGHT);
        vertical(r.left, r.top, r.bottom - 1, COLOR_BTNHIGHLIGHT);
        for (int i = 1; i <= 2; ++i) {
            horizontal(r.left + i - 1, r.right, r.bottom - i, COLOR_BTNSHADOW);
            vertical(r.right - i, r.top + i - 1, r.bottom, COLOR_BTNSHADOW);
        }
    }

    // A solid triangle of `rows` lines centred on x, pointing up or down.
    void triangle(int centre_x, int top, int rows, bool pointing_down) const {
        for (int i = 0; i < rows; ++i) {
            int half = pointing_down ? rows - 1 - i : i;
            horizontal(centre_x - half, centre_x + half + 1, top + i, COLOR_BTNTEXT);
        }
    }
    // The same turned sideways.
    void side_triangle(int centre_y, int left, int columns, bool pointing_right) const {
        for (int i = 0; i < columns; ++i) {
            int half = pointing_right ? columns - 1 - i : i;
            vertical(left + i, centre_y - half, centre_y + half + 1, COLOR_BTNTEXT);
        }
    }

    HDC hdc() const { return hdc_; }

private:
    HDC hdc_;
};

int centre(int a, int b) {
    return (a + b) / 2;
}

void paint_frame(const FramePainter& p, const NonClientLayout& l, bool active) {
    const RECT& w = l.window;
    if (l.frame == FrameKind::none)
        return;
    p.outline(w, COLOR_WINDOWFRAME);
    if (l.thickness <= 1)
        return;
    RECT band{w.left + 1, w.top + 1, w.right - 1, w.bottom - 1};
    int band_colour = l.frame == FrameKind::thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                                  : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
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
    p.fill(rect_offset(bar, 1, 1), COLOR_BTNSHADOW);
    p.fill(bar, COLOR_BTNHIGHLIGHT);
    p.outline(bar, COLOR_WINDOWFRAME);
}

enum class BoxArrow { up, down, up_and_down };

void paint_caption_box(const FramePainter& p, const RECT& box, BoxArrow arrow) {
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
    RECT bar{l.caption.left, l.caption.top, l.caption.right, l.caption.bottom - 1};
    p.fill(bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    p.horizontal(l.caption.left, l.caption.right, l.caption.bottom - 1, COLOR_WINDOWFRAME);
    if (!rect_empty(l.system_box))
        paint_system_box(p, l.system_box);
    if (!rect_empty(l.maximize_box))
        paint_caption_box(p, l.maximize_box,
                          (window.style & WS_MAXIMIZE) ? BoxArrow::up_and_down : BoxArrow::up);
    if (!rect_empty(l.minimize_box))
        paint_caption_box(p, l.minimize_box, BoxArrow::down);

    RECT text = bar;
    if (!rect_empty(l.system_box))
        text.left = l.system_box.right;
    for (const RECT* box : {&l.minimize_box, &l.maximize_box})
        if (!rect_empty(*box))
            text.right = std::min(text.right, box->left);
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

// A scroll bar of the window: arrow boxes at both ends, the shaft, and the thumb where the
// position lies within the range.
void paint_scroll_bar(const FramePainter& p, const RECT& r, const ScrollBarState& bar, bool vertical) {
    if (rect_empty(r))
        return;
    p.outline(r, COLOR_WINDOWFRAME);
    ScrollBarParts parts = ScrollBarParts::of(r, bar, vertical);
    p.fill(parts.shaft, COLOR_SCROLLBAR);
    for (bool first : {true, false}) {
        const RECT& box = first ? parts.first_arrow : parts.last_arrow;
        p.raised(box);
        if (vertical) {
            p.triangle(centre(box.left, box.right) - 1, centre(box.top, box.bottom) - 2, 4, !first);
            p.horizontal(box.left, box.right, first ? box.bottom - 1 : box.top, COLOR_WINDOWFRAME);
        } else {
            p.side_triangle(centre(box.top, box.bottom) - 1, centre(box.left, box.right) - 2, 4, !first);
            p.vertical(first ? box.right - 1 : box.left, box.top, box.bottom, COLOR_WINDOWFRAME);
        }
    }
    if (parts.thumb)
        p.raised(*parts.thumb);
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
    paint_scroll_bar(p, l.vertical_bar, window.scroll_bars[SB_VERT], true);
    paint_scroll_bar(p, l.horizontal_bar, window.scroll_bars[SB_HORZ], false);
    if (!rect_empty(l.size_box))
        p.fill(l.size_box, COLOR_BTNFACE);
    release_window_dc(window, hdc);
}

} // namespace kx::platform
