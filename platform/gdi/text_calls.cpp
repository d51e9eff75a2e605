// Text output and measurement.
#include "gdi/gdi_state.h"
#include "gdi/target.h"
#include "gdi/text_layout.h"

#include <cstring>
#include <numeric>

using namespace kx::platform;

namespace {

// A stretch of text with its measurements. The text is borrowed from the caller and bounded by
// count, not by a terminator; advances has one entry per character and width is their sum.
struct Run {
    const char* text;
    int count;
    std::vector<int> advances; // device pixels
    int width;
};

// Widths given by the caller are logical units and replace the font's advances together with
// character extra and justification. They are converted one by one, so the run's width is the sum
// of the converted values.
Run make_run(DeviceContext& dc, RealisedFont& font, const char* text, int count, const int* widths) {
    Run run{text, count, {}, 0};
    if (widths) {
        for (int i = 0; i < count; ++i)
            run.advances.push_back(dc.state.mapping.width_to_device(widths[i]));
    } else {
        run.advances = run_advances(dc, font, text, count);
    }
    run.width = std::accumulate(run.advances.begin(), run.advances.end(), 0);
    return run;
}

// Walks x along the baseline from glyph to glyph. With x 10, baseline 20, left 1 and top 9, the
// glyph's mask is placed at (11, 11). Operation 0xF0 is PATCOPY, which stores the ink as it is.
void draw_glyphs(Painter& painter, RealisedFont& font, const Run& run, int x, int baseline, Pixel ink) {
    Paint paint = Paint::solid(ink);
    for (int i = 0; i < run.count; ++i) {
        // The cast to BYTE keeps characters above 127 from becoming negative where char is signed.
        const Glyph& g = font.glyph(BYTE(run.text[i]));
        painter.mask(x + g.left, baseline - g.top, g.width, g.height, g.bits.data(), paint, 0xF0);
        x += run.advances[std::size_t(i)];
    }
}

// Writes a run at a logical reference point as the DC's alignment places it; moves the current
// position under TA_UPDATECP: past the text when left-aligned, before it when right-aligned, and
// not at all when centred.
BOOL text_out(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int count,
              const int* widths) {
    DeviceContext* dc = find_dc(hdc);
    auto t = Target::of(hdc);
    // Null text is accepted with a count of 0, so a call can fill just its rectangle.
    if (!dc || !t || (!text && count > 0) || count < 0)
        return FALSE;
    RealisedFont* font = dc_font(*dc);
    if (!font)
        return FALSE;
    DcState& s = dc->state;
    bool update_cp = s.text_align & TA_UPDATECP;
    // Under TA_UPDATECP the x and y arguments are ignored in favour of the current position.
    POINT reference = t->to_surface(update_cp ? s.position : POINT{x, y});
    Run run = make_run(*dc, *font, text, count, widths);
    const TEXTMETRIC& tm = font->metrics();

    // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask of the horizontal field and
    // the result is compared for equality. TA_BASELINE does the same for the vertical field.
    UINT horizontal = s.text_align & TA_CENTER;
    int left = horizontal == TA_CENTER  ? reference.x - run.width / 2
               : horizontal == TA_RIGHT ? reference.x - run.width
                                        : reference.x;
    UINT vertical = s.text_align & TA_BASELINE;
    // The reference is the top, baseline or bottom of the text cell. For a reference y of 100,
    // ascent 13 and descent 3, the baseline is 113, 100 or 97 respectively.
    int baseline = vertical == TA_BASELINE ? reference.y
                   : vertical == TA_BOTTOM ? reference.y - tm.tmDescent
                                           : reference.y + tm.tmAscent;

    Painter& painter = t->painter();
    if (rect && (options & ETO_OPAQUE))
        painter.rect(t->to_surface(*rect), Paint::solid(t->pixel(s.bk_colour)), 0xF0);
    // Clipping applies to what is drawn from here on, and ends with this call because the painter
    // belongs to its Target.
    if (rect && (options & ETO_CLIPPED))
        painter.restrict(t->to_surface(*rect));
    // The text cell is filled before the glyphs, which it would otherwise cover.
    if (s.bk_mode == OPAQUE)
        painter.rect({left, baseline - tm.tmAscent, left + run.width, baseline + tm.tmDescent},
                     Paint::solid(t->pixel(s.bk_colour)), 0xF0);
    Pixel ink = t->pixel(s.text_colour);
    draw_glyphs(painter, *font, run, left, baseline, ink);
    // One pixel per 16 of height, but at least one: a height of 40 gives 2.
    int thickness = std::max(1, tm.tmHeight / 16);
    if (tm.tmUnderlined)
        painter.rect({left, baseline + 1, left + run.width, baseline + 1 + thickness}, Paint::solid(ink),
                     0xF0);
    if (tm.tmStruckOut) {
        int y_strike = baseline - (tm.tmAscent - tm.tmInternalLeading) / 3;
        painter.rect({left, y_strike, left + run.width, y_strike + thickness}, Paint::solid(ink), 0xF0);
    }
    if (update_cp && horizontal != TA_CENTER) {
        int moved = horizontal == TA_RIGHT ? left : left + run.width;
        // Only x is written back; the current y stays as it was.
        s.position.x = t->to_logical({moved, reference.y}).x;
    }
    return TRUE;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    return text_out(hdc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* widths) {
    return text_out(hdc, x, y, options, rect, text, int(count), widths);
}

// Measures with the same make_run as drawing does, so the result matches text drawn without
// explicit widths. The low word is the width and the high word the height; 0 means failure.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DeviceContext* dc = find_dc(hdc);
    RealisedFont* font = dc ? dc_font(*dc) : nullptr;
    if (!font || (!text && count > 0) || count < 0)
        return 0;
    Run run = make_run(*dc, *font, text, count, nullptr);
    const Mapping& m = dc->state.mapping;
    return DWORD(
        MAKELONG(WORD(m.width_to_logical(run.width)), WORD(m.height_to_logical(font->metrics().tmHeight))));
}
