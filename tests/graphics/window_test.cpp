// Graphics in a Y-up framework window: the scene painted as on a Y-up memory device and as its
// reference picture, erased again, and hit by clicks that arrive through the input queue.
#include "application_fixture.h"
#include "golden.h"
#include "graphic_fixture.h"

#include <kxhost_display.h>
#include <kxhost_input.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class SceneWindow : public KxMainWindow {
public:
    // The window keeps a reference to the list, so the scene must outlive it. The test declares
    // the scene first for that reason.
    SceneWindow(KxApplication* app, KxGraphicList& list) : KxMainWindow(app), list(list) {}

    LONG Paint(KxEvent*) override {
        list.Draw(this);
        return 0;
    }
    LONG MouseDown(KxEvent* event) override {
        KxGraphicObject* hit = list.GetHitObject(event->GetPos(), 0);
        // The value 0 stands for a click that hit nothing, which works as long as no graphic in
        // the list has the ID 0.
        hits.push_back(hit ? hit->GetID() : 0);
        return 0;
    }

    KxGraphicList& list;
    std::vector<unsigned short> hits;
};

class WindowTest : public kxtest::ApplicationTest {
protected:
    RECT ClientOnScreen(const KxWindow& window) const {
        RECT client;
        GetClientRect(window.GetHandle(), &client);
        // A client rectangle starts at 0,0, so moving it by the screen position of that corner
        // gives the client area in screen coordinates.
        POINT corner{0, 0};
        ClientToScreen(window.GetHandle(), &corner);
        OffsetRect(&client, corner.x, corner.y);
        return client;
    }
};

TEST_F(WindowTest, TheSceneInAYUpWindowPaintsErasesAndIsHitByTheMouse) {
    kxtest::Scene scene;
    SceneWindow window(&app(), scene.list);
    window.SetFlags(KX_WIN_TOP_DOWN, 0);
    window.SetWindowRect(KxRectangle(40, 420, 140, 330)); // y counts up from the bottom of the screen
    ASSERT_TRUE(window.Create("Scene"));
    kxhost::settle();

    const RECT client = ClientOnScreen(window);
    const kxhost::Image painted = kxhost::capture_rect(client);
    expect_matches_golden(painted, "scene_yup_window");

    // The same scene on a Y-up memory device of the client's size.
    KxBitmap canvas(KxSize(static_cast<short>(painted.width), static_cast<short>(painted.height)), nullptr,
                    nullptr, nullptr);
    {
        // The device lives in a block of its own and is gone before the canvas is captured. Clear
        // comes before drawing because the bitmap was made without any pixel data.
        KxMemoryDevice memory(&canvas, nullptr, nullptr);
        memory.SetFlags(KX_DEV_TOP_DOWN, 0);
        memory.Clear();
        ASSERT_EQ(scene.list.Draw(&memory), 1);
    }
    EXPECT_EQ(kxhost::capture_bitmap(canvas.GetHandle()), painted) << "the window draws as a memory device";

    const short height = window.GetUserHeight();
    std::vector<unsigned short> expected;
    for (int more = scene.list.Home(); more; more = scene.list.Next()) {
        auto* graphic = static_cast<KxGraphicObject*>(scene.list.GetCrntItem());
        const KxPosition centre =
            graphic->GetPos() + KxSize(graphic->GetSize().GetWidth() / 2, graphic->GetSize().GetHeight() / 2);
        expected.push_back(graphic->GetID());
        // The graphics count y up from the bottom while the screen counts it down, so y is taken
        // from the height: in a window 100 high, a centre at y 20 is clicked 80 below the top.
        kxhost::click_at(client.left + centre.GetX(), client.top + height - centre.GetY());
    }
    // Two pixels inside the top right corner no graphic is expected, so this click must add a 0
    // and not be lost.
    kxhost::click_at(client.right - 2, client.top + 2);
    expected.push_back(0);
    EXPECT_EQ(window.hits, expected);

    // Erases straight on the window, outside Paint, so the capture that follows shows the work of
    // UnDraw alone.
    EXPECT_EQ(scene.list.UnDraw(&window), 1);
    const kxhost::Image erased = kxhost::capture_rect(client);
    for (COLORREF pixel : erased.pixels)
        ASSERT_EQ(pixel, RGB(255, 255, 255));
    window.Destroy();
}

} // namespace
