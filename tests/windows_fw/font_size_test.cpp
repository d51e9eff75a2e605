// Point sizes measured without a device: fonts and font lists take the main window of their
// application instead.
#include "probe_window.h"

namespace {

using kxtest::FrameworkTest;

TEST_F(FrameworkTest, WithoutADevicePointSizesAreTheMainWindows) {
    KxFontList sizes(frame.get(), "System");
    ASSERT_TRUE(sizes.Home());
    const unsigned short points = sizes.GetFontPoints(frame.get());
    EXPECT_GT(points, 0);
    EXPECT_EQ(sizes.GetFontPoints(nullptr), points);

    KxFont font(points, "System", KX_FONT_NORMAL, FW_NORMAL, 0, 0, 0, app.get(), nullptr, nullptr);
    EXPECT_EQ(font.GetPointSize(nullptr), points);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
