// Drawing a scroll bar, of a window's frame or a control: arrow boxes at both ends, the shaft in
// the given brush, and the thumb where the position (or the dragged thumb) lies within the range.
#pragma once

#include "user/window.h"

namespace kx::platform {

void paint_scroll_bar(HDC hdc, const RECT& bar, const ScrollBarState& state, bool vertical, HBRUSH shaft,
                      bool enabled = true);

} // namespace kx::platform
