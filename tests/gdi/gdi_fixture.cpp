/*
 * Gives each test a memory device context to draw on. make_canvas may swap its bitmap at any time.
 * The first swap records the bitmap the context came with, and TearDown selects it back before
 * deleting the canvas.
 */
#include "gdi_fixture.h"

namespace kxtest {

void GdiTest::SetUp() {
    SessionTest::SetUp();
    dc_ = CreateCompatibleDC(HDC());
    make_canvas(16, 16);
}

void GdiTest::TearDown() {
    SelectObject(dc_, original_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    SessionTest::TearDown();
}

void GdiTest::make_canvas(int width, int height, int bits, COLORREF fill) {
    // Four bits per pixel is made as four planes of one bit, the other depths as one plane.
    HBITMAP bitmap = CreateBitmap(width, height, bits == 4 ? 4 : 1, bits == 4 ? 1 : UINT(bits), nullptr);
    ASSERT_TRUE(bitmap);
    // Selecting the new bitmap first frees the old one for deletion.
    HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (bitmap_)
        DeleteObject(bitmap_);
    else
        original_ = previous;
    bitmap_ = bitmap;
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

std::vector<std::string> GdiTest::picture(const std::map<COLORREF, char>& legend) const {
    kxhost::Image shot = image();
    std::vector<std::string> rows;
    for (int y = 0; y < shot.height; ++y) {
        std::string row;
        for (int x = 0; x < shot.width; ++x) {
            COLORREF c = shot.at(x, y);
            auto found = legend.find(c);
            row += found != legend.end() ? found->second : c == RGB(255, 255, 255) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace kxtest
