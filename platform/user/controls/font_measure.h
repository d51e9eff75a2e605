// The widths of a control's font and its tab stops (given in dialog units, 32 apart by default),
// measured once for the text logic to use.
#pragma once

#include "user/controls/edit_text.h"

#include <win/gdi.h>

#include <vector>

namespace kx::platform {

struct FontMeasure {
    edit::TextMeasure measure;
    int height = 1;
    int ave_char_width = 1;
};

// One tab stop value: a stop every that many units; more: the stops, then every 32 after them.
FontMeasure measure_font(HWND window, HFONT font, const std::vector<int>& tab_stops);

} // namespace kx::platform
