/*
 * Measures a font on a window's device context and turns tab stops from dialog units into pixels.
 */
#include "user/controls/font_measure.h"

#include "user/controls/control_support.h"

#include <algorithm>

namespace kx::platform {
namespace {

constexpr int default_tab_step = 32; // dialog units

// The system font's average character width: four horizontal dialog units.
int dialog_base_x() {
    HDC hdc = GetDC(HWND());
    // The context's earlier font is put back before release, as a font still selected could not be
    // deleted.
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(HWND(), hdc);
    return std::max<int>(1, tm.tmAveCharWidth);
}

} // namespace

FontMeasure measure_font(HWND window, HFONT font, const std::vector<int>& tab_stops) {
    HDC hdc = GetDC(window);
    HGDIOBJ old = SelectObject(hdc, font_or_system(font));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    int widths[256];
    GetCharWidth(hdc, 0, 255, widths);
    SelectObject(hdc, old);
    ReleaseDC(window, hdc);

    std::array<int, 256> table;
    std::copy(std::begin(widths), std::end(widths), table.begin());
    int base = dialog_base_x();
    std::vector<int> stops;
    // Several values are positions; a single one is a step and goes into the line below instead.
    if (tab_stops.size() > 1)
        for (int units : tab_stops)
            stops.push_back(units * base / 4);
    // Four units make one base width: with a base of 8, the default step is 32 * 8 / 4 = 64
    // pixels.
    int step = (tab_stops.size() == 1 ? tab_stops[0] : default_tab_step) * base / 4;
    FontMeasure result;
    result.measure = edit::TextMeasure(table, std::move(stops), step);
    result.height = std::max<int>(1, tm.tmHeight);
    result.ave_char_width = std::max<int>(1, tm.tmAveCharWidth);
    return result;
}

} // namespace kx::platform
