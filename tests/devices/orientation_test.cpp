// Drawing in Y-up and top-down orientation and in scaled mapping modes, checked by pixels; the
// attributes a device puts into every DC it obtains.
#include "device_fixture.h"

namespace {

using OrientationTest = kxtest::DeviceTest;

// A filled rectangle from (2, 1) to (6, 4) and a line from (8, 2) to (12, 2), in the device's
// coordinates: top-down they stand near the top, Y-up near the bottom.
void DrawMarks(KxDisplayDevice& device, bool topDown) {
    KxBrush black(KX_BLACK_BRUSH, nullptr);
    device.SetBrush(&black);
    // KxRectangle takes left, top, right and bottom. In Y-up the top is the greater y, so the same
    // shape is written with 4 before 1.
    device.PutRect(topDown ? KxRectangle(2, 1, 6, 4) : KxRectangle(2, 4, 6, 1), KX_RECT_FILL);
    // The tests hold no selection around these two calls, so the position set by MoveTo has to
    // carry over for LineTo to start at it.
    device.MoveTo(KxPosition(8, 2));
    device.LineTo(KxPosition(12, 2));
    device.SetBrush(nullptr);
}

TEST_F(OrientationTest, TopDownCoordinatesGoToWindowsUnchanged) {
    // Right and bottom edges and the end point of a line are not drawn: the rectangle covers
    // columns 2 to 5 of rows 1 to 3, the line columns 8 to 11 of row 2.
    DrawMarks(device(), true);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "................",
                             "..####..........",
                             "..####..####....",
                             "..####..........",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                         }));
}

TEST_F(OrientationTest, YUpCoordinatesCountFromTheBottomOfTheUserRectangle) {
    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    // Clearing the flag also swaps top and bottom of the user rectangle. From here y maps to 12 -
    // y: 4 and 1 become 8 and 11, which fills rows 8 to 10, and the line at 2 lands on row 10.
    EXPECT_EQ(device().GetUserRect(), KxRectangle(0, 12, 16, 0));
    DrawMarks(device(), false);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "................",
                             "..####..........",
                             "..####..........",
                             "..####..####....",
                             "................",
                         }));
}

TEST_F(OrientationTest, YUpMoveToGoesToTheUserHeightMinusY) {
    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    // A user height of 100, unlike the canvas's 12, makes the result tell which of the two is
    // used: y 0 goes to 100 and y 30 to 70.
    device().SetUserRect(KxRectangle(0, 100, 16, 0));
    // The outer selection keeps the DC after MoveTo, so that its current position can still be
    // read.
    device().SelectDC();
    device().MoveTo(KxPosition(10, 0));
    const DWORD position = GetCurrentPosition(device().GetDC());
    device().ReleaseDC();
    EXPECT_EQ(LOWORD(position), 10);
    EXPECT_EQ(HIWORD(position), 100);
    EXPECT_EQ(KX_WIN_ADJUST_Y(&device(), 30), 70);
    device().SetFlags(KX_DEV_TOP_DOWN, 1);
    EXPECT_EQ(KX_WIN_ADJUST_Y(&device(), 30), 30);
    EXPECT_EQ(device().GetUserRect(), KxRectangle(0, 0, 16, 100));
}

TEST_F(OrientationTest, ScaledMappingDoublesEveryLogicalUnit) {
    // The line lies beyond the canvas once doubled.
    ASSERT_EQ(device().SetMapping(KX_MAP_ANISOTROPIC), 1);
    // Index 0 sets the window extent and index 1 the viewport extent, so 1 against 2 makes a
    // logical unit two pixels: the rectangle from (2, 1) to (6, 4) becomes (4, 2) to (12, 8),
    // which is columns 4 to 11 of rows 2 to 7.
    ASSERT_EQ(device().SetExtents(KxSize(1, 1), 0), 1);
    ASSERT_EQ(device().SetExtents(KxSize(2, 2), 1), 1);
    DrawMarks(device(), true);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "................",
                             "................",
                             "....########....",
                             "....########....",
                             "....########....",
                             "....########....",
                             "....########....",
                             "....########....",
                             "................",
                             "................",
                             "................",
                             "................",
                         }));
}

TEST_F(OrientationTest, YUpWithAScaledMappingAdjustsInLogicalUnits) {
    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    // The user rectangle is in logical units, so its height is 6, half the 12 pixel rows. The y
    // values 2 and 1 become 4 and 5, then double to 8 and 10, which fills rows 8 and 9.
    device().SetUserRect(KxRectangle(0, 6, 8, 0));
    device().SetMapping(KX_MAP_ANISOTROPIC);
    device().SetExtents(KxSize(2, 2), 1);
    KxBrush black(KX_BLACK_BRUSH, nullptr);
    device().SetBrush(&black);
    device().PutRect(KxRectangle(1, 2, 3, 1), KX_RECT_FILL);
    device().SetBrush(nullptr);
    const std::vector<std::string> picture = Picture();
    EXPECT_EQ(picture[7], "................");
    EXPECT_EQ(picture[8], "..####..........");
    EXPECT_EQ(picture[9], "..####..........");
    EXPECT_EQ(picture[10], "................");
}

TEST_F(OrientationTest, MetricModesReadBackTheirExtents) {
    device().SetMapping(MM_LOMETRIC);
    EXPECT_EQ(device().GetMapping(), MM_LOMETRIC);
    EXPECT_GT(device().GetExtents(0).GetHeight(), 0);
    // In the metric modes y grows upwards, which Windows expresses by window and viewport heights
    // of opposite sign.
    EXPECT_LT(device().GetExtents(1).GetHeight(), 0);
    EXPECT_EQ(device().SetMapping(MM_LOMETRIC), 1);
}

TEST_F(OrientationTest, ExtentsBelongToTheScalableModesOnly) {
    // A fresh device is in a mode with fixed extents, so the call gives 0, shows a box and leaves
    // the extent at 1 by 1.
    EXPECT_EQ(device().SetExtents(KxSize(2, 2), 1), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].first, "Error");
    EXPECT_EQ(boxes()[0].second,
              "SetExtents call is only valid\nfor mapping modes KX_MAP_ISOTROPIC\nand KX_MAP_ANISOTROPIC.");
    EXPECT_EQ(device().GetExtents(1), KxSize(1, 1));

    device().SetMapping(KX_MAP_ISOTROPIC);
    session().queue_message_box_answers({IDNO});
    // A zero width trips the assertion, but after the IDNO the extent is stored as given and the
    // call still returns 1.
    EXPECT_EQ(device().SetExtents(KxSize(0, 5), 0), 1);
    EXPECT_EQ(boxes().back().second, "Assertion failure\n at line 892 in file dispdev.\n\nAbort?");
    EXPECT_EQ(device().GetExtents(0), KxSize(0, 5));
}

TEST_F(OrientationTest, AttributesSetWithoutADCApplyToEveryDCObtained) {
    // An inverting line drawn in two separate selections leaves the canvas as it was.
    device().SetDrawMode(R2_NOT);
    device().MoveTo(KxPosition(1, 1));
    device().LineTo(KxPosition(5, 1));
    EXPECT_EQ(Picture()[1], ".####...........");
    // R2_NOT inverts what is there, so the second line turns the first one white again. A plain
    // black line would pass the check above too; it is the next check that shows the mode reached
    // the second selection.
    device().MoveTo(KxPosition(1, 1));
    device().LineTo(KxPosition(5, 1));
    EXPECT_EQ(Picture()[1], "................");
    EXPECT_EQ(device().GetDrawMode(), R2_NOT);
}

TEST_F(OrientationTest, ReleasingTheDCPutsItsOwnObjectsBack) {
    KxColor red(255, 0, 0, 0);
    KxPen pen(KX_SOLID_LINE, 1, red, nullptr);
    KxBrush brush(red, KX_SOLID_HATCH, nullptr);
    device().SetPen(&pen);
    device().SetBrush(&brush);
    device().PutRect(KxRectangle(1, 1, 4, 4), KX_RECT_DRAW);
    EXPECT_EQ(Picture({{RGB(255, 0, 0), 'r'}})[2], ".rrr............");
    // Objects still selected into a DC cannot be deleted; these were deselected at release.
    EXPECT_TRUE(DeleteObject(HGDIOBJ(pen.GetHandle())));
    EXPECT_TRUE(DeleteObject(HGDIOBJ(brush.GetHandle())));
    // The handles are already deleted, so the wrappers must not delete them again when they are
    // destroyed.
    pen.SetFlags(KX_DISP_HANDLE_NOT_OWNED);
    brush.SetFlags(KX_DISP_HANDLE_NOT_OWNED);
    device().SetPen(nullptr);
    device().SetBrush(nullptr);
}

TEST_F(OrientationTest, TextAlignmentFollowsTheOrientation) {
    device().SetTextAlignment(KX_ALIGN_CENTER | KX_ALIGN_BASELINE);
    EXPECT_EQ(device().GetTextAlignment(), KX_ALIGN_CENTER | KX_ALIGN_BASELINE);
    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    // Changing the orientation replaces the vertical part and keeps the horizontal one: baseline
    // becomes bottom, and going back gives centre alone, not the baseline set at first.
    EXPECT_EQ(device().GetTextAlignment(), KX_ALIGN_CENTER | KX_ALIGN_BOTTOM);
    device().SetFlags(KX_DEV_TOP_DOWN, 1);
    EXPECT_EQ(device().GetTextAlignment(), KX_ALIGN_CENTER);
    EXPECT_EQ(device().SetTextAlignment(KX_ALIGN_RIGHT | KX_ALIGN_BOTTOM), KX_ALIGN_CENTER);
    EXPECT_EQ(device().GetTextAlignment(), KX_ALIGN_RIGHT | KX_ALIGN_BOTTOM);
}

} // namespace
