// The screen as the host API shows it, and icons drawn from the bitmaps their owner hands over.
#include "gdi_fixture.h"

#include "gdi/icon_source.h"

#include <filesystem>

namespace fs = std::filesystem;
using kxtest::GdiTest;

namespace {

class ScreenTest : public GdiTest {};

TEST_F(ScreenTest, ScreenshotsRoundTripThroughPng) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    RECT r{10, 10, 20, 15};
    FillRect(screen, &r, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    DeleteDC(screen);
    kxhost::Image shot = kxhost::capture_screen();
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    EXPECT_EQ(shot.at(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(shot.at(20, 10), RGB(255, 255, 255));

    fs::path file = fs::temp_directory_path() / "kx_gdi_screen.png";
    ASSERT_TRUE(kxhost::write_screen_png(file));
    EXPECT_EQ(kxhost::read_png(file), shot);
    ASSERT_TRUE(kxhost::write_rect_png({5, 5, 25, 20}, file));
    EXPECT_EQ(kxhost::read_png(file), kxhost::capture_rect({5, 5, 25, 20}));
    fs::remove(file);
    EXPECT_FALSE(kxhost::read_png(file));
    EXPECT_FALSE(kxhost::write_bitmap_png(HBITMAP(WORD(0x7777)), file));
}

// One icon: a 2 x 1 image whose mask keeps the background under its second pixel.
struct TestIcon {
    static inline HBITMAP image;
    static inline HBITMAP mask;
    static std::optional<kx::platform::IconBitmaps> find(HICON icon) {
        if (icon != HICON(WORD(1)))
            return std::nullopt;
        return kx::platform::IconBitmaps{image, mask};
    }
};

TEST_F(ScreenTest, DrawIconMasksThenInverts) {
    make_canvas(4, 1, 24, RGB(0, 0, 255));
    const BYTE mask_bits[] = {0x40, 0}; // AND mask: 0 keeps nothing, 1 keeps the background
    TestIcon::mask = CreateBitmap(2, 1, 1, 1, mask_bits);
    const BYTE image_bits[] = {0, 0xFF, 0, 0, 0, 0}; // green, then black
    TestIcon::image = CreateBitmap(2, 1, 1, 24, image_bits);
    kx::platform::set_icon_source(&TestIcon::find);
    EXPECT_TRUE(DrawIcon(dc(), 1, 0, HICON(WORD(1))));
    EXPECT_EQ(GetPixel(dc(), 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc(), 2, 0), RGB(0, 0, 255));
    EXPECT_FALSE(DrawIcon(dc(), 0, 0, HICON(WORD(2))));
    kx::platform::set_icon_source(nullptr);
    DeleteObject(TestIcon::image);
    DeleteObject(TestIcon::mask);
}

} // namespace
