// Which pointer positions bring the bar to the front.
#include <corners.h>

#include <gtest/gtest.h>

namespace {

// Each case pairs a point just inside with one just outside: at the upper left x 4 counts and x 5
// does not, at the upper right 636 counts and 635 does not.
TEST(Corners, EachEnabledCornerReachesFivePixelsIn) {
    const SIZE screen{640, 480};
    const struct {
        Corner corner;
        POINT inside, outside;
    } cases[] = {{kUpperLeft, {4, 4}, {5, 4}},
                 {kUpperRight, {636, 0}, {635, 0}},
                 {kLowerLeft, {0, 476}, {0, 475}},
                 {kLowerRight, {639, 479}, {639, 475}}};
    for (const auto& [corner, inside, outside] : cases) {
        WORD corners[kCornerCount] = {};
        EXPECT_FALSE(PointerInActiveCorner(inside, screen, corners)) << "corner " << corner << " not enabled";
        corners[corner] = 1;
        EXPECT_TRUE(PointerInActiveCorner(inside, screen, corners)) << "corner " << corner;
        EXPECT_FALSE(PointerInActiveCorner(outside, screen, corners)) << "corner " << corner;
        // Mirrors the point through the middle of the screen: 639, 479 becomes 0, 0, near a corner
        // that is not enabled.
        const POINT opposite{screen.cx - 1 - inside.x, screen.cy - 1 - inside.y};
        EXPECT_FALSE(PointerInActiveCorner(opposite, screen, corners)) << "corner " << corner;
    }
}

} // namespace
