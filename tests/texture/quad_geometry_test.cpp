// Quad vertex geometry: turned and scaled vertex lists, rounding, bounding rectangles.
#include <gtest/gtest.h>

#include <vellix2/quad_geometry.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Pins exact integer results of the quad geometry functions, so a change in vertex order, rounding
// or clamping fails an equality. The inputs are small enough to work out by hand, apart from those
// aimed at the limits. Vertex lists are compared index by index, not as sets, through ExpectQuad;
// rectangles go through ExpectRect.
const double kPi = 3.14159265358979323846;

struct Quad {
    POINT p[4];
};

void ExpectQuad(const POINT (&got)[4], const Quad& want, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].x, want.p[i].x) << what << " entry " << i;
        EXPECT_EQ(got[i].y, want.p[i].y) << what << " entry " << i;
    }
}

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rt, LONG b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rt);
    EXPECT_EQ(r.bottom, b);
}

TEST(QuadGeometry, VertexListsOfATurnedAndScaledRectangle) {
    const RECT rect = {100, 100, 200, 150};
    const POINT centre = {150, 125};
    struct Case {
        const char* name;
        double angle, scale;
        // Holds the images of left-top, right-top, right-bottom and left-bottom in that order; a
        // turn moves the coordinates but not which corner an index means.
        Quad want;
    } cases[] = {
        {"angle 0", 0.0, 1.0, {{{100, 100}, {200, 100}, {200, 150}, {100, 150}}}},
        {"pi/2", kPi / 2, 1.0, {{{175, 75}, {175, 175}, {125, 175}, {125, 75}}}},
        {"pi", kPi, 1.0, {{{200, 150}, {100, 150}, {100, 100}, {200, 100}}}},
        {"pi/4", kPi / 4, 1.0, {{{132, 72}, {203, 143}, {168, 178}, {97, 107}}}},
        {"scale 2", 0.0, 2.0, {{{50, 75}, {250, 75}, {250, 175}, {50, 175}}}},
        {"scale 0", 0.7, 0.0, {{{150, 125}, {150, 125}, {150, 125}, {150, 125}}}},
    };
    for (const Case& c : cases) {
        POINT v[4];
        // For pi/4 the first corner is offset (-50, -25) from the centre: x = 150 - 25 * 0.7071 =
        // 132.32 and y = 125 - 75 * 0.7071 = 71.97, which round to (132, 72).
        BuildScaledRotatedVertexList(rect, centre, c.angle, c.scale, v);
        ExpectQuad(v, c.want, c.name);
    }
}

TEST(QuadGeometry, RoundingAddsAHalfAndTruncatesTowardZero) {
    const POINT origin = {0, 0};
    struct Case {
        POINT in, want;
    } cases[] = {{{-3, 5}, {-2, 5}}, {{-1, 0}, {0, 0}}, {{0, -1}, {0, 0}}, {{7, 9}, {7, 9}}};
    for (const Case& c : cases) {
        // Even at angle 0 and scale 1 a negative whole coordinate moves up by one: -3 becomes -2.5
        // and truncates to -2, while 5 becomes 5.5 and stays 5.
        POINT r = ScaleRotatePoint(c.in, origin, 0.0, 1.0);
        EXPECT_EQ(r.x, c.want.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(r.y, c.want.y) << c.in.x << "," << c.in.y;
        POINT p = c.in;
        Rotate(&p, 1, 0.0, origin);
        EXPECT_EQ(p.x, c.want.x);
        EXPECT_EQ(p.y, c.want.y);
    }
    // A scaled offset of -1.2 rounds to 0; one of -3.0 to -2.
    EXPECT_EQ(ScaleRotatePoint({-6, 0}, origin, 0.0, 0.2).x, 0);
    EXPECT_EQ(ScaleRotatePoint({-6, 0}, origin, 0.0, 0.5).x, -2);
}

TEST(QuadGeometry, RotatePointsTurnsFromOldCoordinates) {
    // A quarter turn about (10, 20): (x, y) -> (10 - (y - 20), 20 + (x - 10)).
    POINT pts[3] = {{13, 20}, {10, 25}, {12, 23}};
    // Both new coordinates must come from the old pair: for (10, 25) x becomes 5, and using that 5
    // for y would give 15 instead of 20.
    Rotate(pts, 3, kPi / 2, POINT{10, 20});
    EXPECT_EQ(pts[0].x, 10);
    EXPECT_EQ(pts[0].y, 23);
    EXPECT_EQ(pts[1].x, 5);
    EXPECT_EQ(pts[1].y, 20);
    EXPECT_EQ(pts[2].x, 7);
    EXPECT_EQ(pts[2].y, 22);
    POINT keep = {-3, -3};
    Rotate(&keep, 0, 1.0, POINT{0, 0});
    Rotate(&keep, -2, 1.0, POINT{0, 0});
    EXPECT_EQ(keep.x, -3);
    EXPECT_EQ(keep.y, -3);

    double x = 3.0, y = 1.0;
    Rotate(x, y, kPi / 2, 1.0, 1.0);  // unrounded: (3, 1) about (1, 1) -> (1, 3)
    EXPECT_NEAR(x, 1.0, 1e-12);
    EXPECT_NEAR(y, 3.0, 1e-12);
    x = 0.25, y = 0.0;
    Rotate(x, y, 0.0, 0.0, 0.0);
    EXPECT_EQ(x, 0.25);
}

TEST(QuadGeometry, RotateRectAndBoundRect) {
    const RECT rect = {100, 100, 200, 150};
    const POINT centre = {150, 125};
    POINT v[4];
    RotateRect(v, rect, kPi / 2, centre);
    ExpectQuad(v, {{{175, 75}, {175, 175}, {125, 175}, {125, 75}}}, "RotateRect");
    RotateRect(v, {-3, 0, 2, 4}, 0.0, POINT{0, 0});  // no shortcut at 0: -3 rounds to -2
    EXPECT_EQ(v[0].x, -2);
    EXPECT_EQ(v[3].x, -2);

    ExpectRect(RotateBoundRect(rect, kPi / 2, centre), 125, 75, 175, 175);
    // Angle 0 returns the rectangle with its edges still swapped, whereas the turn by pi takes
    // minima and maxima and orders them. The cases below therefore use a full turn, not 0, to
    // reach the extremes.
    ExpectRect(RotateBoundRect({200, 150, 100, 100}, 0.0, centre), 200, 150, 100, 100);
    ExpectRect(RotateBoundRect({200, 150, 100, 100}, kPi, centre), 100, 100, 200, 150);
    // The running extremes start at +-8888.
    ExpectRect(RotateBoundRect({9000, 100, 9100, 200}, 2 * kPi, POINT{9050, 150}), 8888, 100, 9100,
               200);
    ExpectRect(RotateBoundRect({0, -9200, 10, -9100}, 2 * kPi, POINT{5, -9150}), 0, -9199, 10,
               -8888);
}

TEST(QuadGeometry, BoundingRectOfVertexList) {
    POINT v[4] = {{5, 9}, {-2, 3}, {7, 4}, {1, 11}};
    ExpectRect(GetBoundingRectOfVertexList(v), -2, 3, 7, 11);
    POINT same[4] = {{4, 4}, {4, 4}, {4, 4}, {4, 4}};
    ExpectRect(GetBoundingRectOfVertexList(same), 4, 4, 4, 4);
}

TEST(QuadGeometry, OutOfRangeResultsSaturate) {
    const POINT origin = {0, 0};
    const LONG kMax = std::numeric_limits<std::int32_t>::max();
    const LONG kMin = std::numeric_limits<std::int32_t>::min();
    // The x offset is 2^32 - 1, already too wide for 32 bits; three times that plus the centre is
    // about 1.07e10, so x clamps to the maximum and y, its mirror, to the minimum.
    POINT big = ScaleRotatePoint({kMax, kMin}, {kMin, kMax}, 0.0, 3.0);
    EXPECT_EQ(big.x, kMax);
    EXPECT_EQ(big.y, kMin);
    POINT nan = ScaleRotatePoint({1, 1}, origin, std::nan(""), 1.0);
    EXPECT_EQ(nan.x, 0);
    EXPECT_EQ(nan.y, 0);
    POINT inf[4];
    // The right edge's offset of 10 scales to 1e301, finite but far out of range; the left edge's
    // offset is 0 and stays 0.
    BuildScaledRotatedVertexList({0, 0, 10, 10}, origin, 0.0, 1e300, inf);
    EXPECT_EQ(inf[2].x, kMax);
    EXPECT_EQ(inf[0].x, 0);
}

}  // namespace
