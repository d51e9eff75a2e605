// Icons belong to the resource side of the platform; the GDI draws them from the two bitmaps
// that the icon's owner hands over.
#pragma once

#include <win/gdi.h>

#include <optional>

namespace kx::platform {

struct IconBitmaps {
    HBITMAP image;        // the colour (XOR) image
    HBITMAP mask;         // the monochrome AND mask, of the image's size
    POINT hot_spot{0, 0}; // cursors: the point of the image that lies on the mouse's position
};

using IconSource = std::optional<IconBitmaps> (*)(HICON icon);

// Installed once by the module that owns icons; DrawIcon fails while none is installed.
void set_icon_source(IconSource source);

} // namespace kx::platform
