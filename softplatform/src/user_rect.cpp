// USER rectangle functions with Win32's results: clipping depends on them exactly.
#include <windows.h>

#include <algorithm>

// Builds, compares and combines rectangles whose right and bottom edges lie outside the area. Null
// pointers are answered with a return value instead of being followed. IsRectEmpty supplies the
// notion of emptiness that the intersection and the union share, and both of these store an
// all-zero rectangle through SetRectEmpty when they have no area to report.
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL WINAPI CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
    // Null counts as empty, and so does an inverted rectangle such as left 10, right 5.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    if (!a || !b) return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // Touching edges do not intersect: a right of 10 and a left of 10 share no pixel.
    if (IsRectEmpty(a) || IsRectEmpty(b) || a->left >= b->right || b->left >= a->right ||
        a->top >= b->bottom || b->top >= a->bottom) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // Read both inputs before writing: dst may be a or b.
    RECT r;
    r.left = std::max(a->left, b->left);
    r.top = std::max(a->top, b->top);
    r.right = std::min(a->right, b->right);
    r.bottom = std::min(a->bottom, b->bottom);
    *dst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // An empty input is ignored, so its coordinates can't stretch the result towards them.
    if (ea) {
        *dst = *b;
        return TRUE;
    }
    if (eb) {
        *dst = *a;
        return TRUE;
    }
    // Built aside because dst may be one of the inputs. The result is the bounding box: spans 0 to
    // 10 and 20 to 30 give 0 to 30, gap included.
    RECT r;
    r.left = std::min(a->left, b->left);
    r.top = std::min(a->top, b->top);
    r.right = std::max(a->right, b->right);
    r.bottom = std::max(a->bottom, b->bottom);
    *dst = r;
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT pt) {
    // For a rectangle from 0 to 10, 0 is inside and 10 is not.
    return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top &&
           pt.y < rect->bottom;
}
