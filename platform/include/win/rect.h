// USER: rectangle functions. A rectangle is empty when its right is not beyond its left or its bottom
// not below its top; right and bottom are exclusive.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

void SetRect(LPRECT rect, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, LPCRECT source);
// Widens each side by dx and dy (negative values shrink).
void InflateRect(LPRECT rect, int dx, int dy);
void OffsetRect(LPRECT rect, int dx, int dy);
// The smallest rectangle holding both; an empty operand is ignored. FALSE (and an all-zero result) when
// both are empty.
BOOL UnionRect(LPRECT destination, LPCRECT first, LPCRECT second);
// The common part; FALSE (and an all-zero result) when there is none.
BOOL IntersectRect(LPRECT destination, LPCRECT first, LPCRECT second);
// `first` less `second` when that leaves a rectangle (second covers first across one whole side),
// else `first` itself. FALSE when the result is empty.
BOOL SubtractRect(LPRECT destination, LPCRECT first, LPCRECT second);
BOOL IsRectEmpty(LPCRECT rect);
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL EqualRect(LPCRECT first, LPCRECT second);

#pragma GCC visibility pop
