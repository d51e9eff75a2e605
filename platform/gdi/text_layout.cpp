/*
 * Chooses the font for a DC's text and computes how far each character moves the pen, in device
 * pixels. Callers get the font from dc_font, check it for null, and pass it to run_advances.
 */
#include "gdi/text_layout.h"

#include "gdi/gdi_state.h"

namespace kx::platform {

RealisedFont* dc_font(DeviceContext& dc) {
    auto* font = find_object_as<FontObject>(dc.state.font);
    if (!font)
        return nullptr;
    LOGFONT lf = font->description;
    const Mapping& m = dc.state.mapping;
    int height = m.height_to_device(lf.lfHeight);
    // The sign tells character height (negative) from cell height, so it is put back after
    // scaling.
    lf.lfHeight = std::int16_t(lf.lfHeight < 0 ? -height : height);
    lf.lfWidth = std::int16_t(m.width_to_device(lf.lfWidth));
    return gdi().fonts.realise(lf, gdi().screen.logpixels_y);
}

std::vector<int> run_advances(DeviceContext& dc, RealisedFont& font, const char* text, int count) {
    const DcState& s = dc.state;
    int extra = s.char_extra ? s.mapping.width_to_device(s.char_extra) * (s.char_extra < 0 ? -1 : 1) : 0;
    int justify = s.mapping.width_to_device(s.justify_extra);
    int breaks_seen = 0;
    BYTE break_char = font.metrics().tmBreakChar;
    std::vector<int> advances(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        BYTE ch = BYTE(text[i]);
        int advance = font.advance(ch) + extra;
        if (ch == break_char && s.justify_breaks > 0 && breaks_seen < s.justify_breaks) {
            // The remainder goes to the first breaks, one pixel each: 7 pixels over 3 breaks give
            // 3, 2 and 2.
            advance += justify / s.justify_breaks + (breaks_seen < justify % s.justify_breaks ? 1 : 0);
            ++breaks_seen;
        }
        advances[std::size_t(i)] = advance;
    }
    return advances;
}

} // namespace kx::platform
