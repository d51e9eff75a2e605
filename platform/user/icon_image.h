// Icon and cursor images (RT_ICON, RT_CURSOR) made into the bitmaps that DrawIcon draws with.
#pragma once

#include "gdi/icon_source.h"
#include "user/icon_directory.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kx::platform {

// An icon image is a DIB of twice the picture's height: the colour image, then the AND mask; a
// cursor image has its hot spot in front. The colour image becomes a bitmap of the screen's
// format, the mask a monochrome one. Nothing when the image is damaged.
std::optional<IconBitmaps> make_icon_bitmaps(std::span<const std::uint8_t> image, IconKind kind);
void delete_icon_bitmaps(const IconBitmaps& bitmaps);

} // namespace kx::platform
