#include <vellix2/mmatrix44.h>
#include <vellix2/mvector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kPi = 3.14159265358979323846;

MMatrix44 Numbered() {
    // Sixteen different values, so any element landing in the wrong place shows.
    return MMatrix44(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

MMatrix44 IdentityMatrix() {
    MMatrix44 i;
    i.Identity();
    return i;
}

void ExpectRows(const MMatrix44& a, const float (&expected)[16], float tolerance = 0) {
    for (int i = 0; i < 16; ++i) {
        if (tolerance == 0)
            EXPECT_EQ(a.m[i], expected[i]) << "element " << i;
        else
            EXPECT_NEAR(a.m[i], expected[i], tolerance) << "element " << i;
    }
}

void ExpectSame(const MMatrix44& a, const MMatrix44& b) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << "element " << i;
}

TEST(MMatrix44, ConstructorTakesRowZeroFirstAndIdentityClearsEverything) {
    MMatrix44 a = Numbered();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], i + 1);
    a.Identity();
    ExpectRows(a, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    MMatrix44 b;
    b = Numbered();
    ExpectSame(b, Numbered());
}

TEST(MMatrix44, SumAndDifferenceCombineMatchingElements) {
    const MMatrix44 a = Numbered();
    const MMatrix44 b(100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400,
                      1500, 1600);
    const MMatrix44 sum = a + b;
    const MMatrix44 difference = b - a;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(sum.m[i], 101 * (i + 1));
        EXPECT_EQ(difference.m[i], 99 * (i + 1));
    }
    MMatrix44 c = a;
    c += b;
    ExpectSame(c, sum);
    c += c;  // aliasing is harmless for element-wise sums
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c.m[i], 202 * (i + 1));
}

TEST(MMatrix44, ProductIsRowTimesColumn) {
    const MMatrix44 a = Numbered();
    const MMatrix44 b(2, 0, 0, 1, 0, 3, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1);
    // Written out by hand: row r of a times each column of b.
    ExpectRows(a * b, {5, 6, 3, 5, 17, 18, 7, 13, 29, 30, 11, 21, 41, 42, 15, 29});
    ExpectSame(a * IdentityMatrix(), a);
    ExpectSame(IdentityMatrix() * a, a);
    MMatrix44 c = a;
    c *= b;
    ExpectSame(c, a * b);
}

TEST(MMatrix44, ProductIsSummedInDouble) {
    // In float, 1e8 + 1 is 1e8, so a float sum of this row would give 0.
    const MMatrix44 a(1e8f, 1, -1e8f, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    MMatrix44 ones;
    for (float& v : ones.m) v = 1;
    EXPECT_EQ((a * ones).m[0], 1.0f);
}

TEST(MMatrix44, SelfProductReadsOldContents) {
    MMatrix44 a = Numbered();
    const MMatrix44 square = a * a;
    ExpectRows(square,
               {90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600});
    a *= a;
    ExpectSame(a, square);
}

TEST(MMatrix44, RotateAboutZ) {
    MMatrix44 a;
    a.Identity();
    a.Rotate(0, 0, static_cast<float>(kPi / 2));
    ExpectRows(a, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-7f);
    // Sines and cosines are floats of the double functions of the float angle.
    const double angle = static_cast<float>(kPi / 2);
    EXPECT_EQ(a.m[0], static_cast<float>(std::cos(angle)));
    EXPECT_EQ(a.m[1], static_cast<float>(std::sin(angle)));
    MVector3 v(1, 0, 0);
    v *= a;
    EXPECT_NEAR(v.x, 0, 1e-7);
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.z, 0);
}

TEST(MMatrix44, RotateAboutXAndY) {
    MMatrix44 rx;
    rx.Identity();
    rx.Rotate(static_cast<float>(kPi / 2), 0, 0);
    MVector3 v(0, 1, 0);
    v *= rx;
    EXPECT_NEAR(v.x, 0, 1e-7);
    EXPECT_NEAR(v.y, 0, 1e-7);
    EXPECT_NEAR(v.z, 1, 1e-7);

    // Ry turns z towards x: (0, 0, 1) becomes (1, 0, 0).
    MMatrix44 ry;
    ry.Identity();
    ry.Rotate(0, static_cast<float>(kPi / 2), 0);
    MVector3 w(0, 0, 1);
    w *= ry;
    EXPECT_NEAR(w.x, 1, 1e-7);
    EXPECT_NEAR(w.y, 0, 1e-7);
    EXPECT_NEAR(w.z, 0, 1e-7);
}

TEST(MMatrix44, RotateAppliesXThenYThenZ) {
    // (0, 1, 0): about X to (0, 0, 1), about Y to (1, 0, 0), about Z to (0, 1, 0).
    // Any other order ends elsewhere.
    const float q = static_cast<float>(kPi / 2);
    MMatrix44 a;
    a.Identity();
    a.Rotate(q, q, 0);
    MVector3 v(0, 1, 0);
    v *= a;
    EXPECT_NEAR(v.x, 1, 1e-7);
    EXPECT_NEAR(v.y, 0, 1e-7);
    EXPECT_NEAR(v.z, 0, 1e-7);

    a.Identity();
    a.Rotate(q, q, q);
    MVector3 w(0, 1, 0);
    w *= a;
    EXPECT_NEAR(w.x, 0, 1e-7);
    EXPECT_NEAR(w.y, 1, 1e-7);
    EXPECT_NEAR(w.z, 0, 1e-7);

    // Rotate multiplies what is there: the old matrix acts first.
    MMatrix44 b;
    b.Identity();
    b.Scale(2, 3, 4);
    b.Rotate(0, 0, q);
    MVector3 u(1, 1, 1);
    u *= b;  // scaled to (2, 3, 4), then turned to (-3, 2, 4)
    EXPECT_NEAR(u.x, -3, 1e-6);
    EXPECT_NEAR(u.y, 2, 1e-6);
    EXPECT_NEAR(u.z, 4, 1e-6);
}

TEST(MMatrix44, ZeroAnglesLeaveTheMatrixUntouched) {
    // A multiplication by an identity turn would make inf * 0 = NaN appear.
    MMatrix44 a = Numbered();
    a.m[5] = std::numeric_limits<float>::infinity();
    const MMatrix44 before = a;
    a.Rotate(0, 0, 0);
    ExpectSame(a, before);
    a.Rotate(-0.0f, 0, 0);  // -0 compares equal to 0
    ExpectSame(a, before);
}

TEST(MMatrix44, ScaleMultipliesColumnsOfATurn) {
    MMatrix44 r;
    r.Identity();
    r.Rotate(0.3f, -1.1f, 2.5f);
    MMatrix44 s;
    s.Identity();
    s.Scale(1.7f, 1.7f, 1.7f);
    MMatrix44 rs = r;
    rs *= s;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const int i = 4 * row + col;
            const float expected =
                col < 3 ? static_cast<float>(static_cast<double>(r.m[i]) * 1.7f) : r.m[i];
            EXPECT_EQ(rs.m[i], expected) << "element " << i;
        }
    }
    // Scale on a general matrix scales its columns.
    MMatrix44 a = Numbered();
    a.Scale(2, 3, 4);
    ExpectRows(a, {2, 6, 12, 4, 10, 18, 28, 8, 18, 30, 44, 12, 26, 42, 60, 16});
}

TEST(MMatrix44, TranslateReplacesTheMatrix) {
    MMatrix44 a = Numbered();
    MMatrix44& same = a.Translate(1, 2, 3);
    EXPECT_EQ(&same, &a);
    ExpectRows(a, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    EXPECT_EQ(&a.Rotate(1, 0, 0), &a);
    EXPECT_EQ(&a.Scale(1, 1, 1), &a);
}

}  // namespace
