// The font of a DC's text and the advances of a run of text in it.
#pragma once

#include "gdi/device_context.h"
#include "gdi/font_engine.h"

#include <vector>

namespace kx::platform {

// The DC's font realised at the DC's scale; null when no face can be opened.
RealisedFont* dc_font(DeviceContext& dc);
// Device-pixel advance of each character, with the DC's character extra and the justification
// that SetTextJustification set spread over the break characters.
std::vector<int> run_advances(DeviceContext& dc, RealisedFont& font, const char* text, int count);

} // namespace kx::platform
