// The library's bitmaps and icon, each set side by side in one picture pinned by its reference.
#include "zel_fixture.h"

#include "golden.h"

#include <kxhost_display.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using PicturesTest = zeltest::ZelTest;

// The bitmaps (and the icon) in a row on white, 2 pixels apart, on a true-colour screen.
kxhost::Image sheet(HINSTANCE library, const std::vector<int>& ids, HICON icon = HICON()) {
    std::vector<HBITMAP> pictures;
    // Width starts with the left margin of 2, and each picture then adds its own width and 2 more.
    // For set 0 of state_images that is 2 + 10 * 15 + 8 * 13 = 256 pixels, as ten images are 13
    // wide and eight are 11.
    int width = 2, height = icon ? GetSystemMetrics(SM_CYICON) : 0;
    for (int id : ids) {
        pictures.push_back(LoadBitmap(library, MAKEINTRESOURCE(WORD(id))));
        BITMAP info{};
        // A failed load is only reported and the sheet goes on, because ASSERT_TRUE returns no
        // value and so cannot stand in a function that returns an image.
        EXPECT_TRUE(GetObject(pictures.back(), sizeof info, &info)) << id;
        width += info.bmWidth + 2;
        height = std::max<int>(height, info.bmHeight);
    }
    if (icon)
        width += GetSystemMetrics(SM_CXICON) + 2;
    height += 4;

    HDC screen = GetDC(HWND());
    HDC sheet_dc = CreateCompatibleDC(screen), picture_dc = CreateCompatibleDC(screen);
    // The canvas is made for the screen's DC: a new memory DC holds a monochrome bitmap, and a
    // canvas made for sheet_dc would have no colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(HWND(), screen);
    const HGDIOBJ previous = SelectObject(sheet_dc, canvas);
    PatBlt(sheet_dc, 0, 0, width, height, WHITENESS);
    int x = 2;
    for (HBITMAP picture : pictures) {
        BITMAP info{};
        GetObject(picture, sizeof info, &info);
        const HGDIOBJ held = SelectObject(picture_dc, picture);
        BitBlt(sheet_dc, x, 2, info.bmWidth, info.bmHeight, picture_dc, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while a DC holds it, so the former one goes back first.
        SelectObject(picture_dc, held);
        DeleteObject(picture);
        x += info.bmWidth + 2;
    }
    if (icon)
        DrawIcon(sheet_dc, x, 2, icon);
    SelectObject(sheet_dc, previous);
    DeleteDC(picture_dc);
    DeleteDC(sheet_dc);
    kxhost::Image image = kxhost::capture_bitmap(canvas);
    DeleteObject(canvas);
    return image;
}

// Adds the set's offset to each role, so role 7 is bitmap 7, 1007 or 2007 for the sets 0, 1000 and
// 2000.
std::vector<int> state_images(int set) {
    std::vector<int> ids;
    for (int role : {7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 25, 26, 27, 28, 29, 30, 31, 32})
        ids.push_back(set + role);
    return ids;
}

TEST_F(PicturesTest, EachSetLooksAsItsReference) {
    expect_matches_golden(sheet(zelctl, {3, 4, 5, 6, 35}, LoadIcon(zelctl, MAKEINTRESOURCE(36))), "pictures");
    expect_matches_golden(sheet(zelctl, state_images(0)), "images_vga");
    expect_matches_golden(sheet(zelctl, state_images(1000)), "images_monochrome");
    expect_matches_golden(sheet(zelctl, state_images(2000)), "images_ega");
}

TEST_F(PicturesTest, SizesAndDepthsAreThoseOfTheirRoles) {
    struct Expected {
        int first, last, width, height, bits;
    };
    // Both ends of a range count. 1028 has a row of its own because it has 4 bits where its
    // neighbours have 1.
    const Expected sets[] = {
        {3, 6, 63, 39, 4},       {7, 12, 13, 13, 4},      {16, 19, 13, 13, 4},     {25, 32, 11, 11, 4},
        {35, 35, 64, 64, 4},     {1007, 1012, 13, 13, 1}, {1016, 1019, 13, 13, 1}, {1025, 1027, 11, 11, 1},
        {1028, 1028, 11, 11, 4}, {1029, 1032, 11, 11, 1}, {2007, 2012, 13, 10, 4}, {2016, 2019, 13, 10, 4},
        {2025, 2032, 11, 8, 4},
    };
    for (const Expected& e : sets)
        for (int id = e.first; id <= e.last; ++id) {
            HRSRC found = FindResource(zelctl, MAKEINTRESOURCE(WORD(id)), RT_BITMAP);
            ASSERT_TRUE(found) << id;
            const auto* header = static_cast<const BYTE*>(LockResource(LoadResource(zelctl, found)));
            // Puts together the low three bytes of a little-endian number, enough for these sizes;
            // width and height stand at 4 and 8 of the bitmap's info header, the bit count at 14.
            auto dword = [&](int at) { return header[at] | header[at + 1] << 8 | header[at + 2] << 16; };
            EXPECT_EQ(dword(4), e.width) << id;
            EXPECT_EQ(dword(8), e.height) << id;
            EXPECT_EQ(header[14], e.bits) << id;
        }
    EXPECT_TRUE(FindResource(zelctl, MAKEINTRESOURCE(36), RT_GROUP_ICON));
}

} // namespace
