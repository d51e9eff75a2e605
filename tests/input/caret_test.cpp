// The caret: one per task, shown and hidden by count, moved, and kept out of the way of painting.
#include "window_log.h"

namespace wintest {
namespace {

class CaretTest : public WindowTest {
protected:
    // A white window whose client area starts at (10, 10) on the screen.
    HWND window(RECT rect = {10, 10, 110, 60}) {
        HWND w = create(WS_POPUP | WS_VISIBLE, rect);
        fill_with(w, RGB(255, 255, 255));
        UpdateWindow(w);
        return w;
    }
    // The caret inverts what lies beneath it, and these windows are white, so a caret pixel reads
    // black.
    bool inverted(int x, int y) const { return pixel(x, y) == RGB(0, 0, 0); }
};

// With the client area at (10, 10), a 2 x 10 caret at (5, 5) covers the screen columns 15 and 16
// and the rows 15 to 24. The test looks at its first and last pixel and at column 17 just beyond.
TEST_F(CaretTest, ANewCaretIsHiddenUntilShownAndHidesAreCounted) {
    HWND w = window();
    ASSERT_TRUE(CreateCaret(w, HBITMAP(), 2, 10));
    SetCaretPos(5, 5);
    EXPECT_FALSE(inverted(15, 15));
    EXPECT_TRUE(ShowCaret(w));
    EXPECT_TRUE(inverted(15, 15));
    EXPECT_TRUE(inverted(16, 24));
    EXPECT_FALSE(inverted(17, 15)) << "two pixels wide";
    // From shown, two hides bring the count to 2; one show leaves 1 and the caret stays hidden,
    // the next reaches 0. A further show fails and changes nothing, so a single hide is enough
    // again at the end.
    HideCaret(w);
    HideCaret(w);
    ShowCaret(w);
    EXPECT_FALSE(inverted(15, 15)) << "two hides need two shows";
    ShowCaret(w);
    EXPECT_TRUE(inverted(15, 15));
    EXPECT_FALSE(ShowCaret(w)) << "shows do not pile up";
    HideCaret(w);
    EXPECT_FALSE(inverted(15, 15));
}

TEST_F(CaretTest, MovingAndDestroyingPutThePixelsBack) {
    HWND w = window();
    CreateCaret(w, HBITMAP(), 1, 4);
    ShowCaret(w);
    SetCaretPos(20, 3);
    EXPECT_TRUE(inverted(30, 13));
    // A new caret stands at (0, 0) of the client area, so this is where it was shown before the
    // move.
    EXPECT_FALSE(inverted(10, 10));
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 3);
    // While the caret is hidden, SetCaretPos changes the position alone; the next show draws it
    // there, and the old place stays white.
    HideCaret(w);
    SetCaretPos(40, 3);
    EXPECT_FALSE(inverted(50, 13)) << "moved while hidden";
    ShowCaret(w);
    EXPECT_TRUE(inverted(50, 13));
    EXPECT_FALSE(inverted(30, 13));
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(inverted(50, 13));
    EXPECT_FALSE(DestroyCaret());
}

// Creating a caret destroys the one the task already has, whichever window it belonged to.
// Painting and scrolling in the new window must leave neither a stale inverted pixel nor a missing
// caret.
TEST_F(CaretTest, ATaskHasOneCaretAndPaintingDrawsAroundIt) {
    HWND a = window(), b = window({10, 100, 110, 150});
    CreateCaret(a, HBITMAP(), 1, 4);
    ShowCaret(a);
    EXPECT_TRUE(inverted(10, 10));
    CreateCaret(b, HBITMAP(), 1, 4);
    EXPECT_FALSE(inverted(10, 10)) << "the first caret went with the second";
    EXPECT_FALSE(ShowCaret(a)) << "a window without the caret";
    ShowCaret(b);
    EXPECT_TRUE(inverted(10, 100));

    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b); // paints white where the caret was, then puts the caret back
    EXPECT_TRUE(inverted(10, 100));
    // Moves the pixels right by 5, so the caret at screen column 10 is expected at 15.
    ScrollWindow(b, 5, 0, nullptr, nullptr);
    UpdateWindow(b);
    EXPECT_TRUE(inverted(15, 100)) << "the caret moves with the pixels";
    EXPECT_FALSE(inverted(10, 100));
    // Nothing is expected of a null pointer except that the call returns.
    GetCaretPos(nullptr);

    DestroyWindow(b);
    // A null window stands for whichever window of the task has the caret, so FALSE means that
    // there is none left.
    EXPECT_FALSE(HideCaret(HWND())) << "the caret went with its window";
}

} // namespace
} // namespace wintest
