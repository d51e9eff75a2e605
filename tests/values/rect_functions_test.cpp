// The rectangle functions of the platform.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Checks the Win32 rectangle functions against fixed inputs and exact results. The combining
// functions run through tables of CombineCase rows, where both the BOOL answer and the output
// rectangle have to match. The last test instead carries one rectangle through a chain of calls,
// so each expectation there depends on the calls before it.
bool Same(const RECT& a, const RECT& b) {
    // EqualRect compares the four coordinates, so two empty rectangles at different places are not
    // the same; an empty result has to be all zeros to pass.
    return EqualRect(&a, &b);
}

struct CombineCase {
    RECT a, b;
    RECT result;
    BOOL answer;
};

TEST(RectFunctions, Union) {
    // An operand without width or height adds nothing to the union: {0, 0, 0, 10} has width 0, so
    // the second row gives just {5, 5, 8, 9}.
    const CombineCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 20, 20}, TRUE},
        {{0, 0, 0, 10}, {5, 5, 8, 9}, {5, 5, 8, 9}, TRUE},
        {{5, 5, 8, 9}, {3, 3, 3, 3}, {5, 5, 8, 9}, TRUE},
        {{0, 0, 0, 10}, {5, 0, 5, 20}, {0, 0, 0, 0}, FALSE},
    };
    for (const auto& c : cases) {
        // The -1 values show that the function writes its output even when it answers FALSE.
        RECT result{-1, -1, -1, -1};
        EXPECT_EQ(UnionRect(&result, &c.a, &c.b), c.answer);
        EXPECT_TRUE(Same(result, c.result));
    }
}

TEST(RectFunctions, Intersect) {
    const CombineCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE}, // touching edges share nothing
        {{0, 0, 10, 10}, {2, 2, 2, 5}, {0, 0, 0, 0}, FALSE},
    };
    for (const auto& c : cases) {
        RECT result{-1, -1, -1, -1};
        EXPECT_EQ(IntersectRect(&result, &c.a, &c.b), c.answer);
        EXPECT_TRUE(Same(result, c.result));
    }
}

TEST(RectFunctions, Subtract) {
    // A band is cut off only when b spans a completely in one direction: {0, -1, 3, 11} covers
    // rows 0 to 10, so the left edge moves to 3.
    const CombineCase cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 4}, {0, 4, 10, 10}, TRUE},   // top band
        {{0, 0, 10, 10}, {-5, 6, 15, 20}, {0, 0, 10, 6}, TRUE},  // bottom band
        {{0, 0, 10, 10}, {0, -1, 3, 11}, {3, 0, 10, 10}, TRUE},  // left band
        {{0, 0, 10, 10}, {7, 0, 10, 10}, {0, 0, 7, 10}, TRUE},   // right band
        {{0, 0, 10, 10}, {2, 2, 5, 5}, {0, 0, 10, 10}, TRUE},    // a hole leaves the whole
        {{0, 0, 10, 10}, {-1, -1, 11, 11}, {0, 0, 0, 0}, FALSE}, // covered
    };
    for (const auto& c : cases) {
        RECT result;
        EXPECT_EQ(SubtractRect(&result, &c.a, &c.b), c.answer);
        EXPECT_TRUE(Same(result, c.result))
            << result.left << "," << result.top << "," << result.right << "," << result.bottom;
    }
}

TEST(RectFunctions, SettingMovingAndTesting) {
    RECT r;
    SetRect(&r, 1, 2, 3, 4);
    EXPECT_TRUE(Same(r, RECT{1, 2, 3, 4}));
    // A negative amount shrinks: top 2 + 1 and bottom 4 - 1 both become 3, leaving a height of
    // zero.
    InflateRect(&r, 2, -1);
    EXPECT_TRUE(Same(r, RECT{-1, 3, 5, 3}));
    EXPECT_TRUE(IsRectEmpty(&r));
    OffsetRect(&r, 10, 20);
    EXPECT_TRUE(Same(r, RECT{9, 23, 15, 23}));
    RECT copy;
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(Same(copy, r));
    SetRectEmpty(&copy);
    EXPECT_TRUE(Same(copy, RECT{}));

    // The right and bottom edges are outside, so {9, 4} is the last point within a box of 10 by 5.
    const RECT box{0, 0, 10, 5};
    EXPECT_TRUE(PtInRect(&box, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&box, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&box, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&box, POINT{9, 5}));
    const RECT reversed{5, 0, 4, 10};
    EXPECT_TRUE(IsRectEmpty(&reversed));
}

} // namespace
