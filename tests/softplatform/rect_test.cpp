// USER rectangle functions: clipping depends on their exact results.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

RECT R(LONG l, LONG t, LONG r, LONG b) {
    return RECT{l, t, r, b};
}

// Compares edge by edge so that a failure names the edge that differs.
void ExpectRect(const RECT& want, const RECT& got) {
    EXPECT_EQ(want.left, got.left);
    EXPECT_EQ(want.top, got.top);
    EXPECT_EQ(want.right, got.right);
    EXPECT_EQ(want.bottom, got.bottom);
}

}  // namespace

TEST(Rect, SetCopyEmpty) {
    // r starts with other values, so the checks below show that SetRect writes all four edges.
    RECT r = R(9, 9, 9, 9), c;
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
    ExpectRect(R(1, 2, 3, 4), r);
    EXPECT_TRUE(CopyRect(&c, &r));
    ExpectRect(r, c);
    EXPECT_TRUE(SetRectEmpty(&r));
    ExpectRect(R(0, 0, 0, 0), r);
}

TEST(Rect, IsRectEmptyAndEqualRect) {
    struct Case {
        RECT r;
        bool empty;
    };
    // A rectangle is empty when its width or height is zero or negative: {5, 5, 4, 6} is -1 wide.
    // Negative coordinates alone do not matter, as {-3, -3, -2, -2} is still 1 by 1.
    const Case cases[] = {{R(0, 0, 1, 1), false}, {R(0, 0, 0, 1), true}, {R(0, 0, 1, 0), true},
                          {R(5, 5, 4, 6), true},  {R(5, 5, 6, 4), true}, {R(-3, -3, -2, -2), false},
                          {R(0, 0, 0, 0), true}};
    for (const Case& c : cases) EXPECT_EQ(c.empty, IsRectEmpty(&c.r) != FALSE);

    RECT a = R(1, 2, 3, 4), b = R(1, 2, 3, 4);
    EXPECT_TRUE(EqualRect(&a, &b));
    for (int i = 0; i < 4; ++i) {
        // One edge differs per pass, in the order left, top, right, bottom, and i in the message
        // tells which.
        RECT d = a;
        (&d.left)[i] += 1;
        EXPECT_FALSE(EqualRect(&a, &d)) << i;
    }
}

TEST(Rect, IntersectRect) {
    struct Case {
        RECT a, b;
        bool overlap;
        RECT want;
    };
    // The overlap runs from the larger left and top to the smaller right and bottom: 0..10 with
    // 5..15 gives 5..10. Edges that meet at 10 leave a width of 0, which is no overlap.
    const Case cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 15, 15), true, R(5, 5, 10, 10)},
        {R(5, 5, 15, 15), R(0, 0, 10, 10), true, R(5, 5, 10, 10)},
        {R(0, 0, 10, 10), R(2, 3, 4, 5), true, R(2, 3, 4, 5)},
        {R(-5, -5, 3, 3), R(0, 0, 10, 10), true, R(0, 0, 3, 3)},
        {R(0, 0, 10, 10), R(10, 0, 20, 10), false, R(0, 0, 0, 0)},  // touching edges
        {R(0, 0, 10, 10), R(0, 10, 10, 20), false, R(0, 0, 0, 0)},
        {R(0, 0, 10, 10), R(20, 20, 30, 30), false, R(0, 0, 0, 0)},
        {R(0, 0, 10, 10), R(3, 3, 3, 8), false, R(0, 0, 0, 0)},  // b empty inside a
        {R(5, 5, 1, 1), R(0, 0, 10, 10), false, R(0, 0, 0, 0)},  // a inverted
    };
    for (const Case& c : cases) {
        // Filled with 7s so that the zero results prove the output is cleared when nothing
        // overlaps.
        RECT d = R(7, 7, 7, 7);
        EXPECT_EQ(c.overlap, IntersectRect(&d, &c.a, &c.b) != FALSE);
        ExpectRect(c.want, d);
        // The result may be written over either input.
        RECT a = c.a, b = c.b;
        EXPECT_EQ(c.overlap, IntersectRect(&a, &a, &b) != FALSE);
        ExpectRect(c.want, a);
        a = c.a;
        EXPECT_EQ(c.overlap, IntersectRect(&b, &a, &b) != FALSE);
        ExpectRect(c.want, b);
    }
}
