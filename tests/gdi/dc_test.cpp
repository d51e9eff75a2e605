// Device contexts: creation, the state stack, object ownership, clipping, window DCs and the
// capabilities of each display.
#include "gdi_fixture.h"

#include "gdi/window_dc.h"

using kxtest::GdiTest;
using kxtest::SessionTest;

namespace {

class DcTest : public GdiTest {};

TEST_F(DcTest, SaveAndRestoreBringBackTheState) {
    SetTextColor(dc(), RGB(1, 2, 3));
    // SaveDC returns the level it stored, counting from 1; that number can later be given to
    // RestoreDC.
    int level = SaveDC(dc());
    EXPECT_EQ(level, 1);
    SetTextColor(dc(), RGB(4, 5, 6));
    SelectObject(dc(), GetStockObject(NULL_PEN));
    SetMapMode(dc(), MM_LOMETRIC);
    EXPECT_EQ(SaveDC(dc()), 2);
    SetBkMode(dc(), TRANSPARENT);
    EXPECT_TRUE(RestoreDC(dc(), 1)); // drops level 2 too
    // The colour is the one set before level 1 was saved, not the RGB(4, 5, 6) held by level 2.
    EXPECT_EQ(GetTextColor(dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetMapMode(dc()), MM_TEXT);
    EXPECT_EQ(GetBkMode(dc()), OPAQUE);
    // A negative argument counts back from the newest level, so -1 asks for the latest save. The
    // stack is empty by now and the call fails.
    EXPECT_FALSE(RestoreDC(dc(), -1)); // nothing saved any more
}

TEST_F(DcTest, ObjectsInUseAreNotDeletedAndStockObjectsNever) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ previous = SelectObject(dc(), pen);
    EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    // The red pen is selected at this moment, so the saved state goes on referring to it after the
    // DC itself has changed pens.
    SaveDC(dc());
    SelectObject(dc(), previous);
    EXPECT_FALSE(DeleteObject(pen)); // still held by the saved state
    RestoreDC(dc(), -1);
    // RestoreDC put the red pen back into the DC, so it has to be selected out once more before it
    // can be deleted.
    SelectObject(dc(), previous);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // stale handle
    // Deleting a stock object reports success but leaves it in place; the GetObject call after it
    // shows that the handle still works.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(GetObject(GetStockObject(WHITE_BRUSH), 0, nullptr));
}

TEST_F(DcTest, GetObjectDescribesEachKind) {
    LOGPEN lp{};
    HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    // The width is a POINT, of which x carries the pen width.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    DeleteObject(pen);

    BITMAP bm{};
    HBITMAP mono = CreateBitmap(10, 3, 1, 1, nullptr);
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 3);
    // Rows are padded to 16 bits: 10 pixels of 1 bit need 10 bits, which round up to 2 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);

    LOGFONT lf{};
    // The copy stops at the size passed in, and the return value is the number of bytes copied. 50
    // bytes reach far enough to include the face name.
    EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), 50, &lf), 50);
    EXPECT_STREQ(lf.lfFaceName, "System");
}

TEST_F(DcTest, NewMemoryDcHoldsAOnePixelMonochromeBitmap) {
    // A null HDC asks for a memory DC compatible with the screen.
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP compatible = CreateCompatibleBitmap(memory, 4, 4);
    BITMAP bm{};
    GetObject(compatible, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1); // compatible with the bitmap it holds, as on Windows
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP screen = CreateCompatibleBitmap(display, 4, 4);
    GetObject(screen, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    // 4 pixels of 3 bytes make 12, which is even and needs no padding.
    EXPECT_EQ(bm.bmWidthBytes, 12);
    DeleteObject(compatible);
    DeleteObject(screen);
    DeleteDC(display);
    DeleteDC(memory);
}

TEST_F(DcTest, ABitmapLivesInOneMemoryDcAtATime) {
    HDC other = CreateCompatibleDC(HDC());
    // The fixture's dc() already holds the canvas, so a second DC may not select it, and deleting
    // it is refused for the same reason.
    EXPECT_FALSE(SelectObject(other, canvas()));
    EXPECT_FALSE(DeleteObject(canvas()));
    DeleteDC(other);
}

TEST_F(DcTest, ClipRectanglesLimitDrawing) {
    make_canvas(6, 1);
    // Right edges are exclusive: this keeps columns 1 to 4, and the exclusion then removes column
    // 2, leaving 1, 3 and 4 to be painted.
    IntersectClipRect(dc(), 1, 0, 5, 1);
    ExcludeClipRect(dc(), 2, 0, 3, 1);
    RECT all{0, 0, 6, 1};
    FillRect(dc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    EXPECT_EQ(picture()[0], ".#.##.");
    RECT box{};
    // The box spans both remaining pieces, hole included, which is why PtVisible is needed to find
    // that column 2 is clipped.
    EXPECT_EQ(GetClipBox(dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    EXPECT_FALSE(PtVisible(dc(), 2, 0));

    // A null region removes the clip altogether.
    SelectClipRgn(dc(), HRGN());
    make_canvas(6, 1);
    HRGN region = CreateRectRgn(4, 0, 6, 1);
    SelectClipRgn(dc(), region);
    DeleteObject(region); // the DC keeps its own copy
    FillRect(dc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    EXPECT_EQ(picture()[0], "....##");
}

TEST_F(DcTest, RegionsCombine) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so the destination is created first, empty.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
    RECT box{};
    GetRgnBox(out, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(out, 14, 14));
    // (14, 2) is inside the bounding box of the union but in neither square, so the test must
    // follow the shape and not the box.
    EXPECT_FALSE(PtInRegion(out, 14, 2));
    EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(out, 7, 7));
    EXPECT_EQ(CombineRgn(out, a, a, RGN_XOR), NULLREGION);
    for (HRGN r : {a, b, out})
        DeleteObject(r);
}

TEST_F(DcTest, WindowDcDrawsAtItsOriginWithinItsVisibleRegion) {
    namespace p = kx::platform;
    // The origin is where the window's (0, 0) falls on the screen; the region, in screen
    // coordinates, leaves 10 x 5 pixels that can be painted.
    HDC window = p::create_window_dc({100, 50}, p::Region(RECT{100, 50, 110, 55}));
    RECT r{0, 0, 20, 20};
    FillRect(window, &r, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    // The shot starts at screen (98, 48), so a shot position is the screen position less that
    // corner: (12, 2) is screen (110, 50), the first column past the region.
    kxhost::Image shot = kxhost::capture_rect({98, 48, 112, 57});
    EXPECT_EQ(shot.at(2, 2), RGB(0, 0, 0));        // screen (100, 50): the window's (0, 0)
    EXPECT_EQ(shot.at(11, 6), RGB(0, 0, 0));       // screen (109, 54)
    EXPECT_EQ(shot.at(12, 2), RGB(255, 255, 255)); // right of the visible region
    EXPECT_EQ(shot.at(1, 1), RGB(255, 255, 255));
    // The origin comes packed with x in the low word and y in the high one: 50 * 65536 + 100 =
    // 3276900.
    EXPECT_EQ(GetDCOrg(window), DWORD(MAKELONG(100, 50)));
    DeleteDC(window);
}

TEST_F(DcTest, InformationContextsAnswerButDoNotDraw) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(ic);
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 640);
    EXPECT_FALSE(PatBlt(ic, 0, 0, 1, 1, BLACKNESS));
    // Measuring text changes no pixels, so it works where PatBlt is refused.
    EXPECT_NE(GetTextExtent(ic, "x", 1), 0u);
    DeleteDC(ic);
    EXPECT_FALSE(CreateDC("PRINTER", nullptr, nullptr, nullptr));
}

// The mode and height configure the session; the height is also expected back as VERTRES, and the
// remaining fields are expected answers.
struct DisplayCase {
    kxhost::DisplayMode mode;
    int height;
    int bits;
    int planes;
    int colours;
    int logpixelsy;
};

class DisplayModeTest : public SessionTest, public ::testing::WithParamInterface<DisplayCase> {
protected:
    kxhost::SessionOptions options() const override {
        // Starting from the base options keeps the other session settings, so that the cases
        // differ in mode and height alone.
        auto o = SessionTest::options();
        o.display = GetParam().mode;
        o.screen_height = GetParam().height;
        return o;
    }
};

TEST_P(DisplayModeTest, CapabilitiesAreThoseOfTheWindowsDriver) {
    const DisplayCase& c = GetParam();
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), c.height);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), c.bits);
    EXPECT_EQ(GetDeviceCaps(screen, PLANES), c.planes);
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), c.colours);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), c.logpixelsy);
    // Masking both bits and comparing with one checks two things at once: RC_BITBLT is set and
    // RC_PALETTE is clear.
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & (RC_BITBLT | RC_PALETTE), RC_BITBLT);
    // Colours snap to what the display shows.
    COLORREF near_red = GetNearestColor(screen, RGB(250, 10, 10));
    // Two colours leave black as the match for this dark red, 16 colours offer pure red, and true
    // colour returns the request unchanged.
    EXPECT_EQ(near_red, c.colours == 2 ? RGB(0, 0, 0) : c.colours == 16 ? RGB(255, 0, 0) : RGB(250, 10, 10));
    DeleteDC(screen);
}

// For the planar modes the colour count follows from the planes: 4 planes of 1 bit give 2^4 = 16,
// one plane gives 2. True colour reports 32767, which is not derived from its 24 bits.
INSTANTIATE_TEST_SUITE_P(Modes, DisplayModeTest,
                         ::testing::Values(DisplayCase{kxhost::DisplayMode::true_colour, 480, 24, 1, 32767,
                                                       96},
                                           DisplayCase{kxhost::DisplayMode::vga, 480, 1, 4, 16, 96},
                                           DisplayCase{kxhost::DisplayMode::ega, 350, 1, 4, 16, 72},
                                           DisplayCase{kxhost::DisplayMode::monochrome, 480, 1, 1, 2, 96}));

} // namespace
