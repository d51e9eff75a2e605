/*
 * Widens a rectangle's 16-bit edges into a RECT, either sorted or with the vertical axis turned
 * over.
 */
#include <kx/core/object/kxrect.h>

#include "object/kxvalue_arith.h"
#include <kx/core/object/kxrectangle.h>

#include <algorithm>

KxRect::KxRect(const KxRectangle& r)
    : RECT{std::min(r.GetLeft(), r.GetRight()), std::min(r.GetTop(), r.GetBottom()),
           std::max(r.GetLeft(), r.GetRight()), std::max(r.GetTop(), r.GetBottom())} {}

// With height 100, top 80 and bottom 30 become 20 and 70. Nothing is sorted here.
KxRect::KxRect(const KxRectangle& r, int topDown, short height)
    : RECT{r.GetLeft(), topDown ? r.GetTop() : KxWrap16(height - r.GetTop()), r.GetRight(),
           topDown ? r.GetBottom() : KxWrap16(height - r.GetBottom())} {}
