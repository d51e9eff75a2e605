/*
 * Combines four edge tests into corner hits, counted only where the corner's entry is nonzero; 640
 * pixels wide, left means x below 5, right above 635.
 */
#include "corners.h"

BOOL PointerInActiveCorner(POINT pointer, SIZE screen, const WORD (&corners)[kCornerCount]) {
    constexpr int kReach = 5;
    const BOOL left = pointer.x < kReach;
    const BOOL right = pointer.x > screen.cx - kReach;
    const BOOL top = pointer.y < kReach;
    const BOOL bottom = pointer.y > screen.cy - kReach;
    return (corners[kUpperLeft] && left && top) || (corners[kUpperRight] && right && top) ||
           (corners[kLowerLeft] && left && bottom) || (corners[kLowerRight] && right && bottom);
}
