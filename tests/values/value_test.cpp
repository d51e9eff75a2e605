// The value classes: arithmetic, orientation rules, default extents, comparisons and constants.
#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxlimits.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrect.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxsize.h>

#include <gtest/gtest.h>

namespace {

// Fixes the exact results of the value classes: sums and differences, rectangle orientation,
// ranges, colour byte order and resource names. Rectangles are compared through ExpectRectangle,
// which also requires a valid object of the rectangle type, and plain RECT output through
// ExpectRect, edge by edge. The tests share no state, but inside the limits and offset tests the
// calls change the object, so their order matters.
void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

void ExpectRectangle(const KxRectangle& r, short left, short top, short right, short bottom) {
    EXPECT_EQ(r, KxRectangle(left, top, right, bottom))
        << r.GetLeft() << "," << r.GetTop() << "," << r.GetRight() << "," << r.GetBottom();
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.GetType(), KX_TYPE_RECTANGLE);
}

TEST(Position, ArithmeticGivesLiveObjectsOfTheResultClass) {
    KxPosition p(10, -2);
    KxPosition q(3, 4);
    KxSize s(5, 6);
    // The class of the result follows the operands: a position combined with a position or a size
    // stays a position, and only two sizes give a size.
    EXPECT_EQ(p + q, KxPosition(13, 2));
    EXPECT_EQ(p - q, KxPosition(7, -6));
    EXPECT_EQ(p + s, KxPosition(15, 4));
    EXPECT_EQ(p - s, KxPosition(5, -8));
    EXPECT_EQ(s + p, KxPosition(15, 4));
    EXPECT_EQ(s + s, KxSize(10, 12));
    EXPECT_EQ(s - KxSize(1, 7), KxSize(4, -1));
    EXPECT_NE(p, q);
    // Diff yields the same numbers as p - q, 10 - 3 = 7 and -2 - 4 = -6, but as a size.
    const KxSize diff = p.Diff(q);
    EXPECT_EQ(diff, KxSize(7, -6));
    EXPECT_EQ(diff.GetType(), KX_TYPE_SIZE);
    EXPECT_TRUE(diff.IsValid());
    EXPECT_EQ((p + q).GetType(), KX_TYPE_POSITION);
}

TEST(Position, ArithmeticWrapsAt16Bits) {
    // Each coordinate wraps separately: 32767 + 1 becomes -32768, and -32768 - 1 becomes 32767.
    EXPECT_EQ(KxPosition(32767, -32768) + KxPosition(1, -1), KxPosition(-32768, 32767));
    EXPECT_EQ(KxSize(32767, 0) + KxSize(2, 0), KxSize(-32767, 0));
}

TEST(Rectangle, OrientationRules) {
    // Top 100 is greater than bottom 20, so y grows upwards here. Height is still positive, and
    // Origin is the corner with the smaller y, whereas UpperLeft keeps the top edge as given.
    KxRectangle upward(0, 100, 50, 20);
    EXPECT_EQ(upward.Height(), 80);
    EXPECT_EQ(upward.Width(), 50);
    EXPECT_EQ(upward.Origin(), KxPosition(0, 20));
    EXPECT_EQ(upward.Dims(), KxSize(50, 80));
    // The test is half-open by value, not by edge name: the smaller y, 20, is inside and the
    // larger, 100, is outside, although 100 is the top.
    EXPECT_TRUE(upward.IsInRect(KxPosition(10, 20)));
    EXPECT_FALSE(upward.IsInRect(KxPosition(10, 100)));
    EXPECT_TRUE(upward.IsInRect(KxPosition(0, 99)));
    EXPECT_FALSE(upward.IsInRect(KxPosition(50, 50)));
    EXPECT_FALSE(upward.IsInRect(KxPosition(-1, 50)));
    EXPECT_EQ(upward.UpperLeft(), KxPosition(0, 100));
    EXPECT_EQ(upward.LowerLeft(), KxPosition(0, 20));
    EXPECT_EQ(upward.UpperRight(), KxPosition(50, 100));
    EXPECT_EQ(upward.LowerRight(), KxPosition(50, 20));
}

TEST(Rectangle, DefaultExtents) {
    // The default marker has to come back unchanged from both calls, so that a caller can compare
    // an extent with it.
    KxRectangle defaults(0, 0, KX_DEFAULT_EXTENT, KX_DEFAULT_EXTENT);
    EXPECT_EQ(defaults.Width(), KX_DEFAULT_EXTENT);
    EXPECT_EQ(defaults.Height(), KX_DEFAULT_EXTENT);
    // Width keeps its sign, 4 - 10 = -6, but Height drops it: -5 - 0 gives 5.
    KxRectangle negative(10, 0, 4, -5);
    EXPECT_EQ(negative.Width(), -6);
    EXPECT_EQ(negative.Height(), 5);
}

TEST(Rectangle, Constructors) {
    // The last argument selects the direction of y. With 1 the top is 2 and the bottom 2 + 20 =
    // 22; with 0 the two change places, so that the larger y is the top.
    ExpectRectangle(KxRectangle(KxPosition(1, 2), KxSize(10, 20), 1), 1, 2, 11, 22);
    ExpectRectangle(KxRectangle(KxPosition(1, 2), KxSize(10, 20), 0), 1, 22, 11, 2);
    ExpectRectangle(KxRectangle(KxPosition(1, 2), KxPosition(3, 4), 1), 1, 2, 3, 4);
    ExpectRectangle(KxRectangle(KxPosition(1, 2), KxPosition(3, 4), 0), 1, 4, 3, 2);
    ExpectRectangle(KxRectangle(), 0, 0, 0, 0);
}

TEST(Rectangle, UnionAndIntersectionAreNormalised) {
    struct Case {
        KxRectangle a, b;
        // The trailing underscore is needed because union is a keyword.
        KxRectangle union_, intersection;
    };
    // Results have top and left as the smaller values whatever the operands' direction, so the
    // Y-up pair gives the same answer as the first row. An empty operand adds nothing to a union
    // and empties an intersection.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 20, 20}, {5, 5, 10, 10}},
        {{0, 10, 10, 0}, {5, 20, 20, 5}, {0, 0, 20, 20}, {5, 5, 10, 10}}, // both Y-up
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 30, 30}, {0, 0, 0, 0}}, // apart
        {{0, 0, 0, 10}, {5, 0, 5, 20}, {0, 0, 0, 0}, {0, 0, 0, 0}},       // both empty
        {{0, 0, 0, 10}, {5, 5, 8, 9}, {5, 5, 8, 9}, {0, 0, 0, 0}},        // one empty
    };
    for (const auto& c : cases) {
        // Failures are reported at lines inside ExpectRectangle, so the trace is what tells which
        // row was running.
        SCOPED_TRACE(testing::Message() << c.a.GetLeft() << "," << c.a.GetTop() << " with " << c.b.GetLeft());
        const KxRectangle u = c.a.Union(c.b);
        const KxRectangle i = c.a.Intersection(c.b);
        ExpectRectangle(u, c.union_.GetLeft(), c.union_.GetTop(), c.union_.GetRight(), c.union_.GetBottom());
        ExpectRectangle(i, c.intersection.GetLeft(), c.intersection.GetTop(), c.intersection.GetRight(),
                        c.intersection.GetBottom());
    }
}

TEST(Rectangle, OffsetAndEmptiness) {
    KxRectangle r(1, 2, 3, 4);
    // The offset is signed and moves both edges alike: top 2 - 20 = -18, bottom 4 - 20 = -16.
    r.Offset(KxPosition(10, -20));
    ExpectRectangle(r, 11, -18, 13, -16);
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(KxRectangle(1, 2, 1, 4).IsEmpty());
    EXPECT_TRUE(KxRectangle(1, 2, 3, 2).IsEmpty());
    EXPECT_FALSE(KxRectangle(3, 2, 1, 4).IsEmpty()); // reversed but not empty
}

TEST(Rect, ConversionsFromARectangle) {
    KxRectangle r(5, 50, 0, 10);
    // Without further arguments the edges are sorted: 5 and 0 become 0 and 5, 50 and 10 become 10
    // and 50.
    ExpectRect(KxRect(r), 0, 10, 5, 50);
    // A flag of 0 flips y within the given height: 200 - 10 = 190 and 200 - 50 = 150. A flag of 1,
    // below, copies the edges as they are and the height has no effect.
    ExpectRect(KxRect(KxRectangle(0, 10, 5, 50), 0, 200), 0, 190, 5, 150);
    ExpectRect(KxRect(r, 1, 200), 5, 50, 0, 10);
    ExpectRect(KxRect(), 0, 0, 0, 0);
}

TEST(Limits, HalfOpenRangeAndNormalising) {
    // Given in reverse order on purpose: the range still runs from 5 up to, but not including, 10.
    KxLimits limits(10, 5);
    EXPECT_TRUE(limits.IsInLimits(5));
    EXPECT_TRUE(limits.IsInLimits(9));
    EXPECT_FALSE(limits.IsInLimits(10));
    EXPECT_FALSE(limits.IsInLimits(4));
    // Normalize(0) orders the pair upwards and Normalize(1) downwards. The result is 1 if the ends
    // were swapped and 0 if they were already in order, so each call here depends on the one
    // before.
    EXPECT_EQ(limits.Normalize(0), 1);
    EXPECT_EQ(limits, KxLimits(5, 10));
    EXPECT_EQ(limits.Normalize(0), 0);
    EXPECT_EQ(limits.Normalize(1), 1);
    EXPECT_EQ(limits, KxLimits(10, 5));
    EXPECT_EQ(limits.Normalize(1), 0);
    KxLimits equal(3, 3);
    EXPECT_EQ(equal.Normalize(0), 0);
    EXPECT_EQ(equal.Normalize(1), 0);
    EXPECT_FALSE(equal.IsInLimits(3));
}

TEST(Color, PureColoursAndColorRefOrder) {
    // COLORREF keeps red in the lowest byte, so blue is 0xFF0000 and red 0x0000FF. The last row
    // passes a value outside the named colours and gets the same result as red.
    const std::pair<ColorsEnum, COLORREF> cases[] = {
        {KX_BLACK, 0x000000},  {KX_BLUE, 0xFF0000},  {KX_GREEN, 0x00FF00},
        {KX_CYAN, 0xFFFF00},   {KX_RED, 0x0000FF},   {KX_MAGENTA, 0xFF00FF},
        {KX_YELLOW, 0x00FFFF}, {KX_WHITE, 0xFFFFFF}, {ColorsEnum(9), 0x0000FF},
    };
    for (const auto& [color, rgb] : cases) {
        EXPECT_EQ(KxColor(color).RGB(), rgb) << color;
        EXPECT_EQ(KxPureColor(color).RGB(), rgb) << color;
    }
    // Read from the low byte upwards: red 1, green 2, blue 3, extra 4. The extra byte also counts
    // in comparisons.
    KxColor from_ref(COLORREF(0x04030201));
    EXPECT_EQ(from_ref, KxColor(1, 2, 3, 4));
    EXPECT_EQ(from_ref.GetRed(), 1);
    EXPECT_EQ(from_ref.GetExtra(), 4);
    EXPECT_EQ(KxColor(1, 2, 3, 4).RGB(), 0x04030201u);
    EXPECT_NE(KxColor(1, 2, 3, 4), KxColor(1, 2, 3, 5));
    EXPECT_EQ(KxColor(), KxColor(KX_BLACK));
}

TEST(ResID, NumbersNamesAndComparison) {
    KxResID numbered(12, nullptr);
    EXPECT_STREQ(numbered.GetResName(), "#12");
    EXPECT_EQ(numbered.GetResID(), MAKEINTRESOURCE(12));
    // Two arrays with the same text have different addresses, so equality of a and b shows that
    // names are compared by content.
    char first[] = "A";
    char second[] = "A";
    KxResID a(first, nullptr);
    KxResID b(second, nullptr);
    EXPECT_EQ(a, b);
    // The id returns the caller's own pointer, so the text has to live as long as the id is used.
    EXPECT_EQ(a.GetResID(), first);
    EXPECT_STREQ(a.GetResName(), "A");
    char other[] = "B";
    EXPECT_NE(a, KxResID(other, nullptr));
    EXPECT_NE(a, KxResID());
    // The cast selects the numeric constructor; a bare 0 could equally be taken as a null pointer.
    EXPECT_EQ(KxResID(), KxResID(static_cast<unsigned short>(0), nullptr));
    EXPECT_EQ(KxResID().GetResID(), nullptr);
    EXPECT_NE(numbered, KxResID(13, nullptr));
}

TEST(ValueConstants, LibraryDefaults) {
    EXPECT_EQ(KX_ZERO_POSITION, KxPosition(0, 0));
    EXPECT_EQ(KX_ZERO_SIZE, KxSize(0, 0));
    EXPECT_EQ(KX_ZERO_LIMITS, KxLimits(0, 0));
    EXPECT_EQ(KX_ZERO_RECTANGLE, KxRectangle(0, 0, 0, 0));
    EXPECT_TRUE(KX_ZERO_RECTANGLE.IsValid());
}

TEST(ValueCopies, CarryTheWholeHeaderWord) {
    KxPosition p(1, 2);
    KxPosition copy = p;
    EXPECT_EQ(copy.GetHeaderWord(), p.GetHeaderWord());
    KxRectangle r;
    r.SetType(KX_USER_BASE_OBJ);
    KxRectangle assigned;
    // Assignment overwrites the type along with the edges, so a rectangle retyped by SetType
    // passes its new type on.
    assigned = r;
    EXPECT_EQ(assigned.GetType(), KX_USER_BASE_OBJ);
}

} // namespace
