// The drawing helpers of USER: rectangles filled, framed and inverted, focus rectangles, icons.
#include "entry_points.h"
#include "gdi/icon_source.h"
#include "gdi/target.h"

using namespace kx::platform;

namespace {

// While this is null, DrawIcon returns FALSE.
IconSource icon_source = nullptr;

// A null brush yields no paint, and then nothing is drawn.
void fill(Target& t, const RECT& logical, const std::optional<Paint>& paint, BYTE rop) {
    if (paint)
        t.painter().rect(t.to_surface(logical), *paint, rop);
}

// The four sides of a rectangle, each one logical unit wide.
void frame(Target& t, const RECT& r, const std::optional<Paint>& paint, BYTE rop) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // The vertical sides leave out the rows of the horizontal ones. At one pixel per unit, a 10 by
    // 5 rectangle gets vertical sides 3 high, so its corners are painted once; under an inverting
    // operation a second pass would undo them.
    fill(t, {r.left, r.top, r.right, r.top + 1}, paint, rop);
    if (r.bottom - r.top > 1)
        fill(t, {r.left, r.bottom - 1, r.right, r.bottom}, paint, rop);
    fill(t, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint, rop);
    if (r.right - r.left > 1)
        fill(t, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint, rop);
}

} // namespace

namespace kx::platform {

void set_icon_source(IconSource source) {
    icon_source = source;
}

} // namespace kx::platform

// Returns 1 even when the brush gives no paint; 0 means there was no target or no rectangle.
int kx::api::FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto t = Target::of(hdc);
    if (!t || !rect)
        return 0;
    fill(*t, *rect, t->paint(brush), 0xF0);
    return 1;
}

int kx::api::FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto t = Target::of(hdc);
    if (!t || !rect)
        return 0;
    frame(*t, *rect, t->paint(brush), 0xF0);
    return 1;
}

void kx::api::InvertRect(HDC hdc, const RECT* rect) {
    // Operation 0x55 inverts the destination and ignores the paint, so the colour passed here has
    // no effect.
    if (auto t = Target::of(hdc); t && rect)
        fill(*t, *rect, Paint::solid(0), 0x55);
}

void kx::api::DrawFocusRect(HDC hdc, const RECT* rect) {
    auto t = Target::of(hdc);
    if (!t || !rect)
        return;
    // Every other pixel of the frame inverted, so that drawing it again restores the pixels.
    Paint dots;
    dots.is_solid = false;
    dots.drawn.fill(true);
    // Row plus column decides the chequerboard: cell 0 is set, cell 1 is not, and cell 9 (row 1,
    // column 1) is set again.
    for (int i = 0; i < 64; ++i)
        dots.cells[std::size_t(i)] = ((i >> 3) + (i & 7)) % 2 == 0 ? pixel_mask(t->format()) : 0;
    // Operation 0x5A XORs the pattern into the destination: mask cells flip the format's
    // significant bits and zero cells change nothing.
    frame(*t, *rect, dots, 0x5A);
}

BOOL kx::api::DrawIcon(HDC hdc, int x, int y, HICON icon) {
    auto bitmaps = icon_source ? icon_source(icon) : std::nullopt;
    // This target is only a test that the DC can be drawn on; it is gone before the blits begin.
    if (!bitmaps || !Target::of(hdc))
        return FALSE;
    BITMAP info;
    if (!::GetObject(bitmaps->image, sizeof info, &info))
        return FALSE;
    HDC memory = ::CreateCompatibleDC(hdc);
    // Kept so that the icon's bitmap is no longer selected when the memory DC is deleted.
    HGDIOBJ previous = ::SelectObject(memory, bitmaps->mask);
    // With black text on a white background, the 0 bits of a monochrome mask become black and its
    // 1 bits white. SRCAND then clears the icon's shape and keeps the surroundings, and SRCINVERT
    // puts the image into the cleared area. The caller's colours are restored afterwards.
    COLORREF text = ::SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF background = ::SetBkColor(hdc, RGB(255, 255, 255));
    ::BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCAND);
    ::SelectObject(memory, bitmaps->image);
    ::BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCINVERT);
    ::SetTextColor(hdc, text);
    ::SetBkColor(hdc, background);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return TRUE;
}
