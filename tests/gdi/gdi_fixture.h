// A session with a small bitmap to draw on, and a way to read what was drawn as a picture of
// characters, so that pixel tests state their expectations as small drawings.
#pragma once

#include "session_fixture.h"

#include <kxhost_display.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kxhost {

// Failures name an image by its size rather than by its bytes.
inline void PrintTo(const Image& image, std::ostream* out) {
    *out << image.width << " x " << image.height << " image";
}

} // namespace kxhost

namespace kxtest {

class GdiTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the drawing surface with a bitmap of a format (1, 4 or 24 bits per pixel) filled
    // with a colour.
    void make_canvas(int width, int height, int bits = 24, COLORREF fill = RGB(255, 255, 255));
    HDC dc() const { return dc_; }
    HBITMAP canvas() const { return bitmap_; }
    kxhost::Image image() const { return kxhost::capture_bitmap(bitmap_); }

    // The canvas as rows of characters: each colour of the legend shows as its character, white
    // as '.', any other colour as '?'.
    std::vector<std::string> picture(const std::map<COLORREF, char>& legend = {{RGB(0, 0, 0), '#'}}) const;

private:
    HDC dc_{};
    HBITMAP bitmap_{};
    HGDIOBJ original_{};
};

} // namespace kxtest
