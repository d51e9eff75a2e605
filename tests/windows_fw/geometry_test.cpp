// Window rectangles in the framework's conventions: positions in the parent's client area, y downwards
// or upwards from the bottom, the Windows default place, and the user rectangle of the client area.
#include "probe_window.h"

#include <kxhost_input.h>

namespace {

using kxtest::FrameworkTest;

// Writes left, top, right and bottom, so that a failed check shows all four numbers. In a Y-up
// rectangle the top is the larger of the two y values, as in "0,80,120,0".
std::string Text(const KxRectangle& r) {
    return std::to_string(r.GetLeft()) + "," + std::to_string(r.GetTop()) + "," +
           std::to_string(r.GetRight()) + "," + std::to_string(r.GetBottom());
}

class GeometryTest : public FrameworkTest {
protected:
    // The orientation is set before the rectangle, because the flag decides how its y values are
    // read. The check is an EXPECT since ASSERT cannot be used in a function that returns a value;
    // a failure is recorded and the child is still returned.
    std::unique_ptr<KxChildWindow> MakeChild(bool topDown, const KxRectangle& place) {
        auto child = std::make_unique<KxChildWindow>(1, frame.get(), app.get());
        child->SetFlags(KX_WIN_TOP_DOWN, topDown);
        child->SetWindowRect(place);
        EXPECT_TRUE(child->Create("child"));
        return child;
    }
};

TEST_F(GeometryTest, PositionsAndSizesKeepTheOrientation) {
    auto down = MakeChild(true, KxRectangle(0, 0, 100, 50));
    down->SetPos(KxPosition(10, 20));
    // Moving keeps the size of 100 by 50: the right edge is 10 + 100 = 110 and the bottom 20 + 50
    // = 70.
    EXPECT_EQ(Text(down->GetWindowRect(0)), "10,20,110,70");
    EXPECT_TRUE(down->GetPos() == KxPosition(10, 20));
    RECT onScreen;
    GetWindowRect(down->GetHandle(), &onScreen);
    POINT corner{onScreen.left, onScreen.top};
    ScreenToClient(frame->GetHandle(), &corner);
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 20);

    // Upwards from the bottom of the frame's client area: the bottom edge stays where it is.
    const short height = frame->GetUserHeight();
    auto up = MakeChild(false, KxRectangle(10, 150, 110, 100));
    EXPECT_EQ(Text(up->GetWindowRect(0)), "10,150,110,100");
    up->SetSize(KxSize(60, 80));
    // The bottom stays at 100 and the top follows the new height, 100 + 80 = 180. The right edge
    // is 10 + 60 = 70.
    EXPECT_EQ(Text(up->GetWindowRect(0)), "10,180,70,100");
    EXPECT_TRUE(up->GetPos() == KxPosition(10, 100)) << "the bottom left corner";
    GetWindowRect(up->GetHandle(), &onScreen);
    corner = {onScreen.left, onScreen.bottom};
    ScreenToClient(frame->GetHandle(), &corner);
    // Windows counts rows from the top, so an edge 100 above the bottom of the client area is
    // found at height - 100.
    EXPECT_EQ(corner.y, height - 100);
    EXPECT_TRUE(up->GetSize() == KxSize(60, 80));

    // Client rectangles and the user position are on the same terms.
    EXPECT_EQ(Text(up->GetWindowRect(1)), "10,180,70,100") << "a child without frame";
    EXPECT_TRUE(up->GetUserPos() == KxPosition(10, 100));
}

TEST_F(GeometryTest, WindowsWithoutHandleRememberTheirRectangle) {
    KxMainWindow main(app.get());
    // Before creation the four values are all the default marker. The client rectangle in the next
    // line is empty, as there is no client area yet.
    EXPECT_EQ(Text(main.GetWindowRect(0)), "-32768,-32768,-32768,-32768") << "the Windows default place";
    EXPECT_EQ(Text(main.GetWindowRect(1)), "0,0,0,0");
    EXPECT_TRUE(main.GetUserPos() == KxPosition());
    char title[80] = "untouched";
    EXPECT_STREQ(main.GetTitle(title), "");
    // The 0 says that no window was moved. The rectangle is stored all the same and is there for a
    // later Create.
    EXPECT_EQ(main.SetWindowRect(KxRectangle(1, 2, 3, 4)), 0);
    EXPECT_EQ(Text(main.GetWindowRect(0)), "1,2,3,4");

    KxMainWindow placed(app.get());
    ASSERT_TRUE(placed.Create("Placed by Windows"));
    const KxRectangle r = placed.GetWindowRect(0);
    // Once the window exists, the place comes from Windows and the marker no longer shows.
    EXPECT_NE(r.GetLeft(), KX_DEFAULT_EXTENT);
    EXPECT_GT(r.Width(), 0);
    EXPECT_GT(r.Height(), 0);
    EXPECT_STREQ(placed.GetTitle(nullptr), "Placed by Windows");
    EXPECT_TRUE(placed.SetTitle("Renamed"));
    EXPECT_STREQ(placed.GetTitle(title), "Renamed");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GeometryTest, TheUserRectangleFollowsTheClientArea) {
    auto down = MakeChild(true, KxRectangle(0, 0, 120, 80));
    EXPECT_EQ(Text(down->GetUserRect()), "0,0,120,80");
    auto up = MakeChild(false, KxRectangle(0, 80, 120, 0));
    EXPECT_EQ(Text(up->GetUserRect()), "0,80,120,0");
    up->SetSize(KxSize(150, 90));
    EXPECT_EQ(Text(up->GetUserRect()), "0,90,150,0") << "resizing updates it";

    // The mapping mode comes first, since Windows ignores extents in its default mode, where one
    // unit is one pixel.
    down->SetMapping(KX_MAP_ANISOTROPIC);
    down->SetExtents(KxSize(2, 2), 1);
    down->SetOrigin(KxPosition(5, 5), 0);
    // Two pixels make one unit, so 120 by 80 pixels are 60 by 40 units. Counted from the origin
    // 5,5 they end at 65 and 45.
    EXPECT_EQ(Text(down->GetUserRect()), "5,5,65,45") << "in logical units";
}

TEST_F(GeometryTest, StylesIdentifiersAndVisibility) {
    auto child = MakeChild(true, KxRectangle(0, 0, 50, 50));
    EXPECT_TRUE(child->GetStyle() & WS_CHILD);
    // The second argument sets the style bits when it is 1 and clears them when it is 0. The
    // checks read the style from the window itself, not from the object.
    child->SetStyle(WS_BORDER, 1);
    EXPECT_TRUE(GetWindowLong(child->GetHandle(), GWL_STYLE) & WS_BORDER);
    child->SetStyle(WS_BORDER, 0);
    EXPECT_FALSE(GetWindowLong(child->GetHandle(), GWL_STYLE) & WS_BORDER);
    EXPECT_EQ(child->SetID(7), 1);
    EXPECT_EQ(GetDlgCtrlID(child->GetHandle()), 7);

    EXPECT_TRUE(child->IsVisible());
    EXPECT_TRUE(child->IsRestored());
    child->Hide();
    EXPECT_FALSE(child->IsVisible());
    // A hidden window does not count as restored, although it is neither minimised nor maximised.
    EXPECT_FALSE(child->IsRestored());
    frame->Maximize();
    EXPECT_TRUE(frame->IsMaximized());
    frame->Minimize();
    EXPECT_TRUE(frame->IsMinimized());
    frame->Restore();
    // The frame was maximised before it became an icon, so it takes two calls of Restore to reach
    // the normal size.
    EXPECT_TRUE(frame->IsMaximized()) << "an icon restores to the state it came from";
    frame->Restore();
    EXPECT_TRUE(frame->IsRestored());
    frame->Disable();
    EXPECT_FALSE(IsWindowEnabled(frame->GetHandle()));
    frame->Enable();
    EXPECT_TRUE(IsWindowEnabled(frame->GetHandle()));
    frame->Capture();
    EXPECT_EQ(GetCapture(), frame->GetHandle());
    frame->Release();
    EXPECT_FALSE(GetCapture());
}

} // namespace
