#include <vellix2/mmatrix44.h>
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kPi = 3.14159265358979323846;

TEST(MVector2, ConstructionAndArithmetic) {
    POINT p = {-3, 7};
    SIZE s = {640, 480};
    const MVector2 from_point(p);
    const MVector2 from_size(s);
    EXPECT_EQ(from_point.x, -3);
    EXPECT_EQ(from_point.y, 7);
    EXPECT_EQ(from_size.x, 640);
    EXPECT_EQ(from_size.y, 480);

    const MVector2 a(1.5, -2), b(4, 0.25);
    EXPECT_EQ(a + b, MVector2(5.5, -1.75));
    EXPECT_EQ(a - b, MVector2(-2.5, -2.25));
    EXPECT_EQ(a * 2, MVector2(3, -4));
    // 1.5 * 4 + (-2) * 0.25 = 6 - 0.5 = 5.5.
    EXPECT_EQ(a.Dot(b), 5.5);
    EXPECT_EQ(MVector2(3, 4).Length(), 5);

    MVector2 c = a;
    EXPECT_EQ(&(c += b), &c);
    EXPECT_EQ(c, MVector2(5.5, -1.75));
    EXPECT_EQ(&(c -= b), &c);
    EXPECT_EQ(c, a);
    EXPECT_EQ(&(c *= -2), &c);
    EXPECT_EQ(c, MVector2(-3, 4));
    MVector2 d(0, 0);
    EXPECT_EQ(&(d = c), &d);
    EXPECT_EQ(d, c);
}

TEST(MVector2, EqualityIsExact) {
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so a comparison with a tolerance would fail
    // here.
    EXPECT_FALSE(MVector2(0.1 + 0.2, 0) == MVector2(0.3, 0));
    EXPECT_FALSE(MVector2(1, 2) == MVector2(1, 2.0000001));
    EXPECT_TRUE(MVector2(1, 2) == MVector2(1, 2));
}

TEST(MVector2, NormalizeAndForceLength) {
    MVector2 zero(0, 0);
    // The return value is the length after the call: 0 for a zero vector, which stays as it is,
    // and 1 below, not the old length 5.
    EXPECT_EQ(zero.Normalize(), 0);
    EXPECT_EQ(zero, MVector2(0, 0));
    MVector2 v(3, 4);
    EXPECT_EQ(v.Normalize(), 1);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);

    MVector2 w(3, 4);
    w.ForceLength(10);
    // Length 5 forced to 10 doubles both components. The negative length that follows also
    // reverses the direction: -5 / 10 turns (6, 8) into (-3, -4).
    EXPECT_EQ(w, MVector2(6, 8));
    w.ForceLength(-5);
    EXPECT_EQ(w, MVector2(-3, -4));
    zero.ForceLength(10);
    EXPECT_EQ(zero, MVector2(0, 0));
}

// The sign gives the turn from P0 through P1 to P2. Collinear points are told apart by position:
// -1 if P1 and P2 lie on opposite sides of P0, +1 if P2 is farther out than P1, otherwise 0. Zero
// therefore does not mean "collinear" in general.
TEST(MVector2, CCW) {
    struct Case {
        double p1x, p1y, p2x, p2y;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 0, 1, +1},   // turns counter-clockwise with y up
        {0, 1, 1, 0, -1},   // clockwise
        {1, 0, 2, 0, +1},   // collinear, P2 beyond P1
        {2, 0, 1, 0, 0},    // collinear, P2 between P0 and P1
        {1, 0, -1, 0, -1},  // collinear, on opposite sides of P0
        {0, 1, 0, -3, -1},  // the same along y
        {0, 0, 0, 0, 0},    // all three equal
        {1, 1, 1, 1, 0},    // P1 = P2
        {0, 0, 1, 1, +1},   // P1 = P0: P2 is farther
    };
    const MVector2 p0(0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(p0.CCW(MVector2(c.p1x, c.p1y), MVector2(c.p2x, c.p2y)), c.expected)
            << "P1 (" << c.p1x << ", " << c.p1y << "), P2 (" << c.p2x << ", " << c.p2y << ")";
    }
    // Relative to a P0 away from the origin.
    EXPECT_EQ(MVector2(10, 10).CCW(MVector2(11, 10), MVector2(10, 11)), +1);
}

TEST(MVector2, RotateAndGetPOINT) {
    MVector2 v(1, 0);
    v.Rotate(kPi / 2);
    // The cosine of the double nearest pi/2 is tiny but not zero, hence the tolerance.
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_NEAR(v.y, 1, 1e-15);
    MVector2 w(2, 1);
    w.Rotate(kPi);  // both components come from the old ones
    EXPECT_NEAR(w.x, -2, 1e-15);
    EXPECT_NEAR(w.y, -1, 1e-15);

    struct Case {
        double x, y;
        LONG px, py;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Conversion drops the fraction towards zero, so -2.9 gives -2. 2147483647.9 still fits once
    // cut. NaN becomes 0 without affecting the other component.
    const Case cases[] = {
        {2.9, -2.9, 2, -2},
        {-0.99, 0.99, 0, 0},
        {2147483647.9, -2147483648.9, 2147483647, -2147483647 - 1},
        // Out of range saturates instead of being undefined.
        {1e10, -1e10, 2147483647, -2147483647 - 1},
        {inf, -inf, 2147483647, -2147483647 - 1},
        {std::nan(""), 5.5, 0, 5},
    };
    for (const Case& c : cases) {
        const POINT p = MVector2(c.x, c.y).GetPOINT();
        EXPECT_EQ(p.x, c.px) << c.x;
        EXPECT_EQ(p.y, c.py) << c.y;
    }
}

TEST(MVector2, LessThanOrdersByAddress) {
    // Array elements have a guaranteed address order, which separate local variables would not
    // have.
    MVector2 pair[2] = {MVector2(1, 1), MVector2(1, 1)};
    EXPECT_TRUE(pair[0] < pair[1]);
    EXPECT_FALSE(pair[1] < pair[0]);
    EXPECT_FALSE(pair[0] < pair[0]);
    // Components play no part.
    MVector2 ordered[2] = {MVector2(5, 5), MVector2(-5, -5)};
    EXPECT_TRUE(ordered[0] < ordered[1]);
}

TEST(MVector3, ConstructionAndArithmetic) {
    const MVector3 a(1, -2, 3), b(0.5, 4, -1);
    EXPECT_EQ(a + b, MVector3(1.5, 2, 2));
    EXPECT_EQ(a - b, MVector3(0.5, -6, 4));
    // The operator is overloaded: a number scales, a vector gives the cross product and a matrix
    // transforms.
    EXPECT_EQ(a * 2.0, MVector3(2, -4, 6));
    EXPECT_EQ(a.Dot(b), 0.5 - 8 - 3);
    EXPECT_EQ(MVector3(2, 3, 6).Length(), 7);
    MVector3 c = a;
    EXPECT_EQ(&(c += b), &c);
    EXPECT_EQ(c, MVector3(1.5, 2, 2));
    EXPECT_EQ(&(c -= b), &c);
    EXPECT_EQ(c, a);
    EXPECT_EQ(&(c *= 0.5), &c);
    EXPECT_EQ(c, MVector3(0.5, -1, 1.5));
    EXPECT_FALSE(MVector3(0.1 + 0.2, 0, 0) == MVector3(0.3, 0, 0));
}

TEST(MVector3, NormalizeAndForceLength) {
    MVector3 zero(0, 0, 0);
    EXPECT_EQ(zero.Normalize(), 0);
    EXPECT_EQ(zero, MVector3(0, 0, 0));
    zero.ForceLength(3);
    EXPECT_EQ(zero, MVector3(0, 0, 0));
    MVector3 v(2, 3, 6);
    EXPECT_EQ(v.Normalize(), 1);
    EXPECT_DOUBLE_EQ(v.x, 2.0 / 7);
    EXPECT_DOUBLE_EQ(v.y, 3.0 / 7);
    EXPECT_DOUBLE_EQ(v.z, 6.0 / 7);
    MVector3 w(2, 3, 6);
    // The length of (2, 3, 6) is 7, so forcing 14 doubles each component.
    w.ForceLength(14);
    EXPECT_EQ(w, MVector3(4, 6, 12));
}

TEST(MVector3, CrossProduct) {
    EXPECT_EQ(MVector3(1, 0, 0) * MVector3(0, 1, 0), MVector3(0, 0, 1));
    // Swapping the operands negates the cross product.
    EXPECT_EQ(MVector3(0, 1, 0) * MVector3(1, 0, 0), MVector3(0, 0, -1));
    // x = 2 * 6 - 3 * 5 = -3, y = 3 * 4 - 1 * 6 = 6, z = 1 * 5 - 2 * 4 = -3.
    EXPECT_EQ(MVector3(1, 2, 3) * MVector3(4, 5, 6), MVector3(-3, 6, -3));
    MVector3 v(1, 2, 3);
    EXPECT_EQ(&(v *= MVector3(4, 5, 6)), &v);
    EXPECT_EQ(v, MVector3(-3, 6, -3));
    // With itself: every component must come from the old values.
    MVector3 w(1, 2, 3);
    w *= w;
    EXPECT_EQ(w, MVector3(0, 0, 0));
}

TEST(MVector3, MatrixUsesOnlyTheUpperLeftThreeByThree) {
    MMatrix44 m;
    m.Identity();
    // Everything outside the 3x3 part gets a value that would show if used: adding the translation
    // would give (11, 22, 33), and dividing by a fourth component would shrink the result.
    m.m[12] = 10;  // translation row
    m.m[13] = 20;
    m.m[14] = 30;
    m.m[3] = m.m[7] = m.m[11] = 5;  // fourth column
    m.m[15] = 0;
    MVector3 v(1, 2, 3);
    EXPECT_EQ(&(v *= m), &v);
    EXPECT_EQ(v, MVector3(1, 2, 3));

    // Column c of the result is the row vector times column c: new x uses m[0], m[4], m[8].
    const MMatrix44 n(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1);
    // Powers of ten keep the contributions apart: x = 1 * 1 + 10 * 4 + 100 * 7 = 741. A transposed
    // product would give 321.
    MVector3 u(1, 10, 100);
    u *= n;
    EXPECT_EQ(u, MVector3(741, 852, 963));
}

TEST(MVector3, MatrixResultsAreRoundedToFloat) {
    MMatrix44 identity;
    identity.Identity();
    MVector3 v(0.1, 1.0 / 3, -1e-300);
    v *= identity;
    // Even the identity loses precision: the components are doubles, but the result passes through
    // float. -1e-300 is too small for a float and ends as a zero, which compares equal to 0.0
    // whatever its sign.
    EXPECT_EQ(v.x, static_cast<double>(0.1f));
    EXPECT_EQ(v.y, static_cast<double>(1.0f / 3));
    EXPECT_EQ(v.z, 0.0);
}

TEST(MVector3, LessThanOrdersByAddress) {
    MVector3 pair[2] = {MVector3(1, 2, 3), MVector3(1, 2, 3)};
    // Equal components still give an order in exactly one direction, since the addresses differ.
    EXPECT_NE(pair[0] < pair[1], pair[1] < pair[0]);
    EXPECT_TRUE(pair[0] < pair[1]);
    EXPECT_FALSE(pair[1] < pair[1]);
}

// Lengths of vectors whose squares leave the range of double (they once came out as
// infinity or 0, and Normalize and ForceLength then gave (0, 0)), or whose plain
// ForceLength factor does. Components are powers of two times (3, 4) or (1, 2, 2), so
// every expected length is exact: 2^e 5 and 2^e 3.
struct ScaledCase {
    int e;          // the exponent
    bool three;     // (1, 2, 2) rather than (3, 4)
    double wanted;  // the length ForceLength asks for
};

TEST(Vectors, LengthsScaledWhereTheSquaresLeaveTheRange) {
    const ScaledCase cases[] = {
        {600, false, 10},
        {-600, false, 10},
        {1000, false, 10},
        {-1060, false, 10},
        {-1072, false, 2},
        {600, true, 6},
        {-600, true, 6},
        {1000, true, 6},
        {-1068, true, 6},
        {520, false, 1e-300},
        {-540, false, 1e300},
        // In range, but the factor wanted / length overflows or underflows.
        {-500, false, std::ldexp(1.0, 600)},
        {500, false, std::ldexp(1.0, -600)},
    };
    for (const ScaledCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "2^" << c.e << (c.three ? " (1, 2, 2)" : " (3, 4)"));
        const double s = std::ldexp(1.0, c.e);
        if (c.three) {
            const MVector3 v(s, 2 * s, -2 * s);
            EXPECT_EQ(v.Length(), 3 * s);
            MVector3 n = v;
            EXPECT_EQ(n.Normalize(), 1);
            EXPECT_EQ(n, MVector3(1.0 / 3, 2.0 / 3, -2.0 / 3));
            MVector3 f = v;
            f.ForceLength(c.wanted);
            EXPECT_DOUBLE_EQ(f.x, c.wanted / 3);
            EXPECT_DOUBLE_EQ(f.y, c.wanted * 2 / 3);
            EXPECT_DOUBLE_EQ(f.z, -c.wanted * 2 / 3);
        } else {
            const MVector2 v(3 * s, 4 * s);
            EXPECT_EQ(v.Length(), 5 * s);
            MVector2 n = v;
            EXPECT_EQ(n.Normalize(), 1);
            EXPECT_EQ(n, MVector2(0.6, 0.8));
            MVector2 f = v;
            f.ForceLength(c.wanted);
            EXPECT_DOUBLE_EQ(f.x, c.wanted * 0.6);
            EXPECT_DOUBLE_EQ(f.y, c.wanted * 0.8);
        }
    }
    // The smallest and largest doubles: lengths in range where they exist, and a finite
    // vector too long for a double has length infinity but still a direction.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double huge = std::numeric_limits<double>::max();
    EXPECT_EQ(MVector2(tiny, 0).Length(), tiny);
    EXPECT_EQ(MVector3(0, 0, -tiny).Length(), tiny);
    EXPECT_EQ(MVector2(huge, 0).Length(), huge);
    EXPECT_EQ(MVector2(huge, huge).Length(), std::numeric_limits<double>::infinity());
    MVector2 big(huge, -huge);
    EXPECT_EQ(big.Normalize(), 1);
    EXPECT_DOUBLE_EQ(big.x, std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(big.y, -std::sqrt(0.5));
    MVector3 small(tiny, 0, 0);
    small.ForceLength(-4);
    EXPECT_EQ(small, MVector3(-4, 0, 0));
    // Non-finite components keep the plain formula's results.
    EXPECT_EQ(MVector2(std::numeric_limits<double>::infinity(), 1).Length(),
              std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(MVector3(std::nan(""), 1, 1).Length()));
}

// Where the plain formula stays in range its results are kept bit for bit: the square
// root of the sum of the squares, then a division by it or a multiplication by the
// wanted length over it.
TEST(Vectors, InRangeResultsAreThePlainFormulas) {
    const double values[] = {1e-150, -3.5e-120, 0.1, 1.0 / 3, -2.75, 1e5, 7.25e90, -1e150};
    for (double x : values)
        for (double y : values) {
            volatile double xx = x * x, yy = y * y;  // each product rounded on its own
            const double length = std::sqrt(xx + yy);
            const MVector2 v(x, y);
            EXPECT_EQ(v.Length(), length) << x << ", " << y;
            MVector2 n = v;
            n.Normalize();
            EXPECT_EQ(n, MVector2(x / length, y / length)) << x << ", " << y;
            MVector2 f = v;
            f.ForceLength(3);
            const double factor = 3 / length;
            EXPECT_EQ(f, MVector2(x * factor, y * factor)) << x << ", " << y;
            volatile double zz = 0.5 * 0.5;
            const MVector3 w(x, y, 0.5);
            EXPECT_EQ(w.Length(), std::sqrt(xx + yy + zz)) << x << ", " << y;
        }
}

}  // namespace
