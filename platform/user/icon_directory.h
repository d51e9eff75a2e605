// Icon and cursor directories (RT_GROUP_ICON, RT_GROUP_CURSOR): the images that a resource offers,
// and the one that suits the display.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <optional>
#include <span>

namespace kx::platform {

enum class IconKind { icon, cursor };

// The image a display wants: the system's icon or cursor size and the display's bits per pixel.
struct ImageWanted {
    int width;
    int height;
    int bits_pixel;
};

ImageWanted image_for_display(IconKind kind);

// The ordinal of the RT_ICON or RT_CURSOR image nearest in size and then richest in colours
// without exceeding the display's (else the poorest above them); nothing for an empty or damaged
// directory.
std::optional<WORD> best_image(std::span<const std::uint8_t> directory, IconKind kind,
                               const ImageWanted& wanted);

} // namespace kx::platform
