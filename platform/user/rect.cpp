// The rectangle functions of USER.
#include "entry_points.h"

#include <win/rect.h>

#include <algorithm>

void kx::api::SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    *rect = RECT{left, top, right, bottom};
}

void kx::api::SetRectEmpty(LPRECT rect) {
    *rect = RECT{};
}

BOOL kx::api::CopyRect(LPRECT destination, LPCRECT source) {
    *destination = *source;
    return TRUE;
}

// Negative amounts shrink the rectangle. Shrinking past the middle crosses the edges over: 0 to 10
// with dx = -6 becomes 6 to 4, which IsRectEmpty counts as empty.
void kx::api::InflateRect(LPRECT rect, int dx, int dy) {
    rect->left -= dx;
    rect->top -= dy;
    rect->right += dx;
    rect->bottom += dy;
}

void kx::api::OffsetRect(LPRECT rect, int dx, int dy) {
    rect->left += dx;
    rect->top += dy;
    rect->right += dx;
    rect->bottom += dy;
}

BOOL kx::api::IsRectEmpty(LPCRECT rect) {
    // The right and bottom edges lie outside the rectangle, so equal edges already mean empty, as
    // do crossed ones.
    return rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL kx::api::UnionRect(LPRECT destination, LPCRECT first, LPCRECT second) {
    const bool first_empty = ::IsRectEmpty(first);
    const bool second_empty = ::IsRectEmpty(second);
    if (first_empty && second_empty) {
        ::SetRectEmpty(destination);
        return FALSE;
    }
    // An empty rectangle is left out instead of stretching the result to its coordinates:
    // (0,0,0,0) with (10,10,20,20) gives the second, not (0,0,20,20).
    if (first_empty || second_empty) {
        *destination = first_empty ? *second : *first;
        return TRUE;
    }
    *destination = RECT{std::min(first->left, second->left), std::min(first->top, second->top),
                        std::max(first->right, second->right), std::max(first->bottom, second->bottom)};
    return TRUE;
}

BOOL kx::api::IntersectRect(LPRECT destination, LPCRECT first, LPCRECT second) {
    // Built in a local so that `destination` may be one of the sources. Rectangles that only
    // touch, 0 to 10 and 10 to 20, meet in 10 to 10, which is empty.
    RECT common{std::max(first->left, second->left), std::max(first->top, second->top),
                std::min(first->right, second->right), std::min(first->bottom, second->bottom)};
    if (::IsRectEmpty(first) || ::IsRectEmpty(second) || ::IsRectEmpty(&common)) {
        ::SetRectEmpty(destination);
        return FALSE;
    }
    *destination = common;
    return TRUE;
}

BOOL kx::api::SubtractRect(LPRECT destination, LPCRECT first, LPCRECT second) {
    RECT result = *first;
    RECT common;
    // The result must stay one rectangle, so a piece is cut off only where the overlap spans a
    // full side. (0,0,10,10) less (0,0,10,4) leaves (0,4,10,10); less (2,2,5,5), or less a strip
    // through the middle, it stays whole.
    if (::IntersectRect(&common, first, second)) {
        const bool spans_width = common.left == first->left && common.right == first->right;
        const bool spans_height = common.top == first->top && common.bottom == first->bottom;
        if (spans_width && spans_height)
            result = RECT{};
        else if (spans_width && common.top == first->top)
            result.top = common.bottom;
        else if (spans_width && common.bottom == first->bottom)
            result.bottom = common.top;
        else if (spans_height && common.left == first->left)
            result.left = common.right;
        else if (spans_height && common.right == first->right)
            result.right = common.left;
    }
    *destination = result;
    return !::IsRectEmpty(destination);
}

BOOL kx::api::PtInRect(LPCRECT rect, POINT point) {
    // Left and top are inside, right and bottom outside, so a point on the edge shared by two
    // neighbours belongs to one of them.
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL kx::api::EqualRect(LPCRECT first, LPCRECT second) {
    return first->left == second->left && first->top == second->top && first->right == second->right &&
           first->bottom == second->bottom;
}
