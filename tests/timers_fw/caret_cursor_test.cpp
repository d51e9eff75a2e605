// KxCaret and KxCursor: the caret in a window's user coordinates, stock and resource cursors, the
// mouse position oriented like the module's devices, and the cursors windows and classes show.
#include "probe_window.h"

#include <kxhost_input.h>

namespace {

// A module whose devices run y upwards.
class YUpModule : public KxModule {
public:
    // Cleared in the body, after the base constructor has run, so that the base class can't set
    // the flags again.
    explicit YUpModule(HINSTANCE instance) : KxModule(instance.value(), "", _KxGetDS()) { wDevFlags = 0; }
};

using CaretCursorTest = kxtest::FrameworkTest;

TEST_F(CaretCursorTest, ACaretOfNoSizeIsTwoWideAndAsHighAsTheLetterH) {
    // A size of zero asks for the defaults, and the height then follows the frame's own font.
    KxCaret caret(frame.get(), KxPosition(10, 20), KxSize(0, 0), 0, app.get());
    EXPECT_EQ(caret.GetSize().GetWidth(), 2);
    EXPECT_EQ(caret.GetSize().GetHeight(), frame->GetCharHeight('H'));
    EXPECT_EQ(caret.IsVisible(), 1) << "shown at once";
}

TEST_F(CaretCursorTest, TheCaretLiesAtUserCoordinatesOfAWindowWhoseYGoesUp) {
    frame->SetFlags(KX_WIN_TOP_DOWN, 0);
    // The user rectangle is worked out again after the flag is cleared, because the caret's y is
    // turned over against its height.
    frame->UpdateUserRect();
    KxCaret caret(frame.get(), KxPosition(10, 20), KxSize(3, 12), 1, app.get());
    POINT device;
    GetCaretPos(&device);
    EXPECT_EQ(device.x, 10);
    // With a user height of 300, a y of 20 would be 280 from the top. The object itself goes on
    // reporting user coordinates.
    EXPECT_EQ(device.y, frame->GetUserHeight() - 20);
    EXPECT_EQ(caret.GetPos().GetX(), 10);
    EXPECT_EQ(caret.GetPos().GetY(), 20);
    caret.Hide();
    // Windows can't resize a caret, so a new one is created, and both the position and the hidden
    // state have to be carried over to it.
    caret.SetSize(KxSize(5, 14));
    EXPECT_EQ(caret.GetPos().GetY(), 20) << "made again where it was";
    EXPECT_EQ(caret.IsVisible(), 0) << "and as hidden as it was";
    caret.SetBlink(300);
    EXPECT_EQ(GetCaretBlinkTime(), 300u);
    caret.Display(nullptr);
    EXPECT_EQ(boxes().back().second,
              "Position = (10,20)\nSize = (5,14)\nblink time = 300 msec\nhBmp = 0000\nblVisible = 0");
}

TEST_F(CaretCursorTest, TheCaretGoesWithItsObject) {
    { KxCaret caret(frame.get(), KxPosition(0, 0), KxSize(2, 10), 0, app.get()); }
    // DestroyCaret fails when there is no caret, which shows that the destructor at the end of the
    // block has already removed it.
    EXPECT_FALSE(DestroyCaret()) << "no caret left";
}

TEST_F(CaretCursorTest, StockCursorsAndAMistakenType) {
    KxCursor wait(KX_WAIT_CURSOR, app.get());
    EXPECT_EQ(wait.GetCursor(), LoadCursor(HINSTANCE(), IDC_WAIT));
    // An unknown type is reported in a box and replaced by the arrow; a resource that isn't found
    // is reported too but leaves the handle empty.
    KxCursor wrong(9, app.get());
    EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{"KxCursor", "Invalid cursor type:  9"}));
    EXPECT_EQ(wrong.GetCursor(), LoadCursor(HINSTANCE(), IDC_ARROW)) << "the arrow instead";
    KxCursor fromResource(Named("Pointer"), app.get());
    EXPECT_TRUE(fromResource.GetCursor());
    KxCursor missing(Named("Missing"), app.get());
    EXPECT_FALSE(missing.GetCursor());
    EXPECT_EQ(boxes().back().second, "Unable to load cursor Missing");
    EXPECT_EQ(fromResource.GetSize().GetWidth(), GetSystemMetrics(SM_CXCURSOR));
}

TEST_F(CaretCursorTest, TheMousePositionRunsUpwardsForModulesWhoseDevicesDo) {
    YUpModule module(session().host_instance());
    KxCursor cursor(KX_ARROW_CURSOR, &module);
    kxhost::move_mouse(40, 0);
    // The top row of the screen, 0, reads as the full screen height, since y is the height minus
    // the device's y.
    EXPECT_EQ(cursor.GetPos().GetY(), GetSystemMetrics(SM_CYSCREEN));
    cursor.SetPos(KxPosition(50, 400));
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, GetSystemMetrics(SM_CYSCREEN) - 400);
    // The rectangle gives left, top, right and bottom, and with y upwards its top is the larger
    // number. On a screen 600 high, 380 and 330 would become 220 and 270, again in the order
    // Windows expects.
    cursor.Confine(KxRectangle(100, 380, 200, 330));
    RECT confined;
    GetClipCursor(&confined);
    EXPECT_EQ(confined.top, GetSystemMetrics(SM_CYSCREEN) - 380);
    EXPECT_EQ(confined.bottom, GetSystemMetrics(SM_CYSCREEN) - 330);
    cursor.Unconfine();
    GetClipCursor(&confined);
    EXPECT_EQ(confined.top, 0);
    // Both return the system's display count, so the calls have to be paired to show the cursor
    // again.
    EXPECT_EQ(cursor.Hide(), -1);
    EXPECT_EQ(cursor.Show(), 0);
}

TEST_F(CaretCursorTest, AWindowsCursorIsSetAtOnceAndOnEveryMove) {
    KxCursor cross(KX_CROSS_CURSOR, app.get());
    EXPECT_EQ(frame->SetCursor(&cross), nullptr);
    EXPECT_EQ(GetCursor(), cross.GetCursor());
    const POINT inside = OnScreen(*frame, 50, 50);
    // Takes the system's cursor away, so that the check after the move proves the window set its
    // own again.
    SetCursor(HCURSOR());
    kxhost::move_mouse(inside.x, inside.y);
    EXPECT_EQ(GetCursor(), cross.GetCursor());
    // The window returns the pointer it was given, not a copy. Resetting it here also means the
    // frame no longer refers to the cursor when the local object goes.
    EXPECT_EQ(frame->SetCursor(nullptr), &cross);
    EXPECT_EQ(GetCursor(), LoadCursor(HINSTANCE(), IDC_ARROW));
}

TEST_F(CaretCursorTest, AClassCarriesItsCursor) {
    KxCursor ibeam(KX_IBEAM_CURSOR, app.get());
    KxWindowClass cls("Beamed", app.get());
    // Set before Register, so the class is registered with this cursor and its windows get it from
    // the start.
    cls.SetCursor(&ibeam);
    ASSERT_TRUE(cls.Register());
    kxtest::Probe<KxMainWindow> window(app.get());
    window.SetWindowClass(&cls);
    ASSERT_TRUE(window.Create("Beamed"));
    EXPECT_EQ(GetClassWord(window.GetHandle(), GCW_HCURSOR), ibeam.GetCursor().value());
    KxCursor cross(KX_CROSS_CURSOR, app.get());
    // A registered class is changed through one of its windows, so the class object needs a live
    // one before the new cursor can reach the system.
    cls.SetWindow(&window);
    cls.SetCursor(&cross);
    EXPECT_EQ(GetClassWord(window.GetHandle(), GCW_HCURSOR), cross.GetCursor().value())
        << "through the window";
    // Locals go in reverse order, so the cross cursor would otherwise be gone before the window
    // whose class uses it.
    window.Destroy();
}

} // namespace
