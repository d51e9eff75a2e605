// PNG files of 8-bit RGB, through libpng.
#pragma once

#include "gdi/dib.h"

#include <filesystem>
#include <optional>

namespace kx::platform {

bool write_png_file(const ColourImage& image, const std::filesystem::path& file);
std::optional<ColourImage> read_png_file(const std::filesystem::path& file);

} // namespace kx::platform
