// Polylines: growing, replacing, comparing, stored forms and the dump.
#include "stream_bytes.h"
#include "session_fixture.h"

#include <kxcore.h>

namespace {

using kxtest::Bytes;
using kxtest::LoadFrom;
using kxtest::Saved;
using PolylineTest = kxtest::CoreTest;

TEST_F(PolylineTest, SettingAPointBeyondTheEndGrowsTheLineWithZeroPoints) {
    KxPolyline line;
    // Index 5 on an empty line makes six points: 0 to 4 are filled with (0,0) and the last is the
    // one given.
    line.SetPoint(5, KxPosition(7, 8));
    ASSERT_EQ(line.GetPointCount(), 6);
    for (unsigned short i = 0; i < 5; ++i)
        EXPECT_EQ(line.GetPoint(i), KxPosition(0, 0));
    EXPECT_EQ(line.GetPoint(5), KxPosition(7, 8));
    // Reading past the end gives a zero point and is no error.
    EXPECT_EQ(line.GetPoint(6), KxPosition(0, 0));
}

TEST_F(PolylineTest, PointsAreReplacedComparedAndOffset) {
    const short points[] = {1, 2, 3, 4};
    // The array holds x and y in turn, and the 2 counts points, so four numbers are read.
    KxPolyline line(points, 2);
    KxPolyline other;
    // Takes the count first and then that many pairs of coordinates as separate arguments; the
    // result equals the line made from the array.
    EXPECT_EQ(other.SetPoints(2, 1, 2, 3, 4), 1);
    EXPECT_TRUE(line == other);
    other.Offset(KxPosition(10, -1));
    // (3,4) moved by (10,-1) is (13,3).
    EXPECT_EQ(other.GetPoint(1), KxPosition(13, 3));
    EXPECT_FALSE(line == other);
    other = line;
    EXPECT_TRUE(line == other);
    // No points with a count of 0 is valid and empties the line.
    EXPECT_EQ(other.SetPoints(nullptr, 0), 1);
    EXPECT_EQ(other.GetPointCount(), 0);
}

TEST_F(PolylineTest, TheStoredFormIsTheCountAndThePoints) {
    KxPolyline line;
    line.SetPoints(2, 1, -2, 300, 4);
    const Bytes stored = Saved(line);
    // Header word, count, then signed 16-bit coordinates, low byte first: -2 is FE FF, and 300, or
    // 0x012C, is 2C 01.
    EXPECT_EQ(stored, (Bytes{0x06, 0xA0, 2, 0, 1, 0, 0xFE, 0xFF, 0x2C, 0x01, 4, 0}));
    KxPolyline loaded;
    ASSERT_EQ(LoadFrom(loaded, stored), 1);
    EXPECT_TRUE(loaded == line);

    Bytes inflated = stored;
    inflated[2] = 0xFF; // 255 points promised, two stored
    EXPECT_EQ(LoadFrom(loaded, inflated), 0);
    // The failed load also discards the two points loaded before, so no partial line is left
    // behind.
    EXPECT_EQ(loaded.GetPointCount(), 0);
}

TEST_F(PolylineTest, TheDumpListsThePointsAndTakesThePrefixAsText) {
    KxPolyline line;
    line.SetPoints(2, 1, 2, 3, 4);
    // A percent sign in the prefix must come out unchanged, so the prefix cannot be used as a
    // format string.
    line.Display("100% ");
    KxPolyline().Display("");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0],
              std::make_pair(std::string("KxPolyline"), std::string("100% 2 points:  (1,2),(3,4)")));
    EXPECT_EQ(boxes()[1].second, "0 points.");
}

} // namespace
