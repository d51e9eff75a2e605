// The icons and cursors loaded in the session. The handle of one is the handle of its loaded
// directory resource (as on Windows 3.x, icons are resources): FreeResource releases one load of
// it, and its bitmaps go with the last.
#pragma once

#include "gdi/icon_source.h"
#include "user/icon_directory.h"

#include <win/types.h>

#include <optional>

namespace kx::platform {

// The icon or cursor `name` of the module, in the image that suits the display; 0 when the module
// has none or it is damaged. Loading it again gives the same handle and counts one more load.
HICON load_icon_resource(HINSTANCE instance, LPCSTR name, IconKind kind);
// The bitmaps of a loaded icon or cursor; none once its last load is released.
std::optional<IconBitmaps> loaded_icon_bitmaps(HICON icon);

} // namespace kx::platform
