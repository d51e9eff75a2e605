// The sketch example as a user meets it: shapes drawn with the mouse, removed and brought back by
// undo, saved, and read again when the program starts once more.
#include "golden.h"
#include "session_fixture.h"
#include "stream_bytes.h"
#include "top_window.h"

#include <kxextra.h>
#include <kxhost_display.h>
#include <kxhost_input.h>

#include <fstream>
#include <vector>

// Declared here so that SetUp can give its address to the session, which runs the program inside
// the test's own process.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd);

namespace {

class SketchTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        // The base SetUp creates the session, so it has to run before session() is used below.
        SessionTest::SetUp();
        session().register_program(
            {.name = "SKETCH", .win_main = &WinMain, .imports = {"KXCORE", "KXEXTRA"}});
        path = (session().windows_directory() / "test.kxg").string();
    }

    HINSTANCE Start(bool stay) {
        // The bool is written as 1 or 0. The stream is a temporary, so the file is closed and
        // complete before the program starts.
        std::ofstream(session().windows_directory() / "SKETCH.INI") << "[SKETCH]\r\nStay=" << stay << "\r\n";
        const HINSTANCE instance = session().start("SKETCH " + path);
        kxhost::settle();
        // Looked up at each start, because the handle from an earlier start belongs to a program
        // that has ended. It is null when no such window is open.
        window = kxtest::TopWindowTitled("Sketch");
        return instance;
    }

    // Tests give positions in the client area, and converting them at each call keeps them right
    // wherever the window lies.
    POINT At(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(window, &point);
        return point;
    }
    void Drag(int x0, int y0, int x1, int y1) { kxhost::drag(At(x0, y0), At(x1, y1)); }
    void Control(UINT key) {
        kxhost::press_key(VK_CONTROL);
        kxhost::tap_key(key);
        // Control must be up again, or the letters typed next would arrive as Control
        // combinations.
        kxhost::release_key(VK_CONTROL);
    }
    kxhost::Image Client() const {
        RECT client;
        GetClientRect(window, &client);
        POINT corner{0, 0};
        ClientToScreen(window, &corner);
        // GetClientRect gives a rectangle that starts at 0,0. Moving it by the corner's screen
        // position makes it the area to capture.
        OffsetRect(&client, corner.x, corner.y);
        return kxhost::capture_rect(client);
    }
    // The types of the shapes stored in the file, in order.
    std::vector<unsigned short> Stored() const {
        KxGraphicList list;
        KxFile file(path.c_str(), KX_FILE_READ | KX_FILE_BINARY);
        std::vector<unsigned short> types;
        // A failed load skips the walk, so the result is then empty, as it is for a drawing
        // without shapes.
        if (list.Load(&file))
            for (int more = list.Home(); more; more = list.Next())
                types.push_back(static_cast<KxGraphicObject*>(list.GetCrntItem())->GetType());
        // Done after a failed load too, and only once the types have been copied out.
        list.DestroyParts();
        return types;
    }

    std::string path;
    HWND window;
};

TEST_F(SketchTest, DrawsRemovesUndoesSavesAndReadsTheDrawingAgain) {
    const HINSTANCE instance = Start(true);
    // Fatal, because every position below is converted through this window.
    ASSERT_TRUE(window);
    Drag(20, 20, 120, 80);   // a box
    kxhost::type_text("ef"); // filled ellipses from now on
    Drag(250, 100, 150, 40); // dragged up and to the left
    kxhost::type_text("l");
    Drag(30, 200, 200, 150);
    kxhost::type_text("t");
    kxhost::click_at(At(220, 200).x, At(220, 200).y);
    expect_matches_golden(Client(), "sketch_window");
    // The picture with all four shapes, against which the removals and their undoing are judged.
    const kxhost::Image drawn = Client();

    Control('S');
    EXPECT_EQ(Stored(), (std::vector<unsigned short>{KX_TYPE_BOXGRAPHIC, KX_TYPE_ELLIPSEGRAPHIC,
                                                     KX_TYPE_LINEGRAPHIC, KX_TYPE_TEXTGRAPHIC}));

    // The ellipse was dragged from 250,100 to 150,40, so 200,70 is the centre of its bounding box.
    kxhost::click_at(At(200, 70).x, At(200, 70).y, kxhost::MouseButton::right); // the ellipse
    kxhost::click_at(At(22, 22).x, At(22, 22).y, kxhost::MouseButton::right);   // the box's corner
    kxhost::click_at(At(300, 20).x, At(300, 20).y, kxhost::MouseButton::right); // nothing there
    EXPECT_NE(Client(), drawn);
    // Two undos must be enough for three clicks: the click that hit nothing may not leave a step
    // of its own.
    Control('Z');
    Control('Z');
    EXPECT_EQ(Client(), drawn) << "both removals undone";

    // Four drawn shapes are left to undo, so the later of these ten undos meet an empty drawing
    // and must do no harm.
    for (int i = 0; i < 10; ++i)
        Control('Z');
    Control('S');
    EXPECT_TRUE(Stored().empty()) << "undone back to the empty drawing";
    Control('O');
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_EQ(session().run_until_exit(instance), 0);

    // The drawing as saved first, once more.
    { std::ofstream(path, std::ios::binary | std::ios::trunc); }
}

TEST_F(SketchTest, TheSavedDrawingComesBackAtTheNextStart) {
    HINSTANCE instance = Start(true);
    Drag(20, 20, 120, 80);
    kxhost::type_text("pf");
    Drag(150, 40, 250, 140);
    kxhost::type_text("bf"); // the tools a fresh start has, for the status line
    // Taken after the tools are set back, since the picture includes the status line and is
    // compared with that of a fresh start.
    const kxhost::Image drawn = Client();
    Control('S');
    kxhost::tap_key(VK_ESCAPE);
    ASSERT_EQ(session().run_until_exit(instance), 0);

    instance = Start(true);
    EXPECT_EQ(Client(), drawn);
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_EQ(session().run_until_exit(instance), 0);

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a drawing";
    instance = Start(false);
    EXPECT_EQ(session().run_until_exit(instance), 1) << "a file that cannot be read";
}

} // namespace
