// The host API of the screen: what a test or a launcher uses to look at what a session drew.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace kxhost {

// Pixels top down, row by row, as COLORREF values (0x00BBGGRR).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    friend bool operator==(const Image&, const Image&) = default;
};

// The current session's screen, a rectangle of it (clipped to the screen), or a bitmap; an empty
// image for a bitmap handle that names none.
Image capture_screen();
Image capture_rect(const RECT& screen_rect);
Image capture_bitmap(HBITMAP bitmap);

// The mouse cursor as the display shows it over the screen: where pixels of the mask are white the
// screen shows through (inverted where the image is not black), elsewhere the image's colour.
struct CursorImage {
    bool shown = false;   // a cursor is set and the display count is not negative
    POINT position{0, 0}; // the screen point under the hot spot
    POINT hot_spot{0, 0};
    Image mask;
    Image image;
};
CursorImage capture_cursor();

// PNG files of 8-bit RGB; false when the file cannot be written.
bool write_png(const Image& image, const std::filesystem::path& file);
bool write_screen_png(const std::filesystem::path& file);
bool write_rect_png(const RECT& screen_rect, const std::filesystem::path& file);
bool write_bitmap_png(HBITMAP bitmap, const std::filesystem::path& file);
// None when the file is missing or not a PNG.
std::optional<Image> read_png(const std::filesystem::path& file);

// Windows bitmap files. Reading makes a bitmap of the screen's format (monochrome for a file of
// two colours); a malformed file gives none and says why in error.
HBITMAP read_bmp_file(const std::filesystem::path& file, std::string* error = nullptr);
// Writes a bitmap at its own depth: 1 bit for monochrome, 4 for 16 colours, else 24.
bool write_bmp_file(HBITMAP bitmap, const std::filesystem::path& file);

} // namespace kxhost

#pragma GCC visibility pop
