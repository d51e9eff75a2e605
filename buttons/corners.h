// Corner activation: the bar comes to the front while the pointer is in a corner the user chose.
#pragma once

#include "bar_data.h"

// Whether the pointer is within 5 pixels of an enabled corner of a screen of that size.
BOOL PointerInActiveCorner(POINT pointer, SIZE screen, const WORD (&corners)[kCornerCount]);
