// The mouse cursor on the display: the shape the back end draws, made from a cursor's bitmaps.
#pragma once

#include "display/display_backend.h"
#include "gdi/icon_source.h"

namespace kx::platform {

// None when the bitmaps are not bitmaps of the session, or differ in size.
std::optional<CursorLook> cursor_shape_of(const IconBitmaps& bitmaps);
void show_cursor_on_display(const std::optional<CursorLook>& shape, POINT position);

} // namespace kx::platform
