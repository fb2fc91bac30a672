/*
 * Checks the integer corners that a rectangle gets when it is scaled and turned about a centre in
 * three dimensions and flattened back to the screen. Table rows go through one call each, and the
 * four output points are compared exactly, so a difference of one pixel fails. A second test runs
 * the same input through the flat 2-D routine and pins both results, which documents where the two
 * disagree. The last one covers scales too large for a LONG and a scale that is not a number.
 */
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

const double kPi = 3.14159265358979323846;

// Entry i belongs to a fixed source corner: left-top, right-top, right-bottom, left-bottom. A flip
// therefore changes the coordinates in an entry, not which corner it stands for.
struct Case {
    const char* name;
    RECT rect;
    POINT centre;
    double ax, ay, az, scale;
    POINT expected[4];
};

TEST(BuildScaledRotatedVertexList3d, Examples) {
    // Each corner is its offset from the centre, scaled, turned and added back. At scale 0.5 the
    // top edge is 125 - 25 * 0.5 = 112.5, cut to 112. In the pi/3 row the bottom edge would be 20
    // + 20 * 0.5 = 30, but the float cosine falls just short of a half, so 29 is expected.
    const Case cases[] = {
        {"identity", {3, 5, 17, 11}, {0, 0}, 0, 0, 0, 1, {{3, 5}, {17, 5}, {17, 11}, {3, 11}}},
        {"identity about a centre",
         {100, 100, 200, 150},
         {150, 125},
         0,
         0,
         0,
         1,
         {{100, 100}, {200, 100}, {200, 150}, {100, 150}}},
        {"scale 2",
         {100, 100, 200, 150},
         {150, 125},
         0,
         0,
         0,
         2,
         {{50, 75}, {250, 75}, {250, 175}, {50, 175}}},
        // Truncation, not rounding: 112.5 gives 112 where the 2-D list gives 113.
        {"scale 0.5",
         {100, 100, 200, 150},
         {150, 125},
         0,
         0,
         0,
         0.5,
         {{125, 112}, {175, 112}, {175, 137}, {125, 137}}},
        {"x angle pi flips top to bottom",
         {100, 100, 200, 150},
         {150, 125},
         kPi,
         0,
         0,
         1,
         {{100, 150}, {200, 150}, {200, 100}, {100, 100}}},
        {"y angle pi flips left to right",
         {100, 100, 200, 150},
         {150, 125},
         0,
         kPi,
         0,
         1,
         {{200, 100}, {100, 100}, {100, 150}, {200, 150}}},
        // float sine and cosine put two corners a hair below a whole number.
        {"z angle pi/2",
         {100, 100, 200, 150},
         {150, 125},
         0,
         0,
         kPi / 2,
         1,
         {{175, 75}, {174, 175}, {124, 175}, {125, 75}}},
        // Tilted about x by 60 degrees: the card's height is foreshortened to half.
        {"x angle pi/3",
         {0, 0, 100, 40},
         {50, 20},
         kPi / 3,
         0,
         0,
         1,
         {{0, 10}, {100, 10}, {100, 29}, {0, 29}}},
        {"scale 0 collapses onto the centre",
         {100, 100, 200, 150},
         {150, 125},
         0.4,
         -0.7,
         1.1,
         0,
         {{150, 125}, {150, 125}, {150, 125}, {150, 125}}},
    };
    for (const Case& c : cases) {
        POINT out[4] = {};
        BuildScaledRotatedVertexList3d(c.rect, c.centre, c.ax, c.ay, c.az, c.scale, out);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(out[i].x, c.expected[i].x) << c.name << ", entry " << i;
            EXPECT_EQ(out[i].y, c.expected[i].y) << c.name << ", entry " << i;
        }
    }
}

TEST(BuildScaledRotatedVertexList3d, DiffersFromTheFlatListOnlyByTruncation) {
    // The flat list adds 0.5 and works in double: 112.5 rounds up there, and the z turn
    // by pi/2 has no float error there.
    const RECT rect = {100, 100, 200, 150};
    const POINT centre = {150, 125};
    // Hides the Case of the enclosing namespace within this test. Both lists have their own
    // expected values, so a change in either routine shows.
    struct Case {
        double az, scale;
        POINT flat[4], projected[4];
    };
    const Case cases[] = {
        {0,
         0.5,
         {{125, 113}, {175, 113}, {175, 138}, {125, 138}},
         {{125, 112}, {175, 112}, {175, 137}, {125, 137}}},
        {kPi / 2,
         1,
         {{175, 75}, {175, 175}, {125, 175}, {125, 75}},
         {{175, 75}, {174, 175}, {124, 175}, {125, 75}}},
    };
    for (const Case& c : cases) {
        POINT flat[4], projected[4];
        BuildScaledRotatedVertexList(rect, centre, c.az, c.scale, flat);
        // With the x and y angles at zero both routines describe the same turn. For az = pi/2 the
        // corner (200, 100) has offset (50, -25), which turns to (25, 50): flat gives 175,
        // projected 174.
        BuildScaledRotatedVertexList3d(rect, centre, 0, 0, c.az, c.scale, projected);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(flat[i].x, c.flat[i].x) << i;
            EXPECT_EQ(flat[i].y, c.flat[i].y) << i;
            EXPECT_EQ(projected[i].x, c.projected[i].x) << i;
            EXPECT_EQ(projected[i].y, c.projected[i].y) << i;
        }
    }
}

TEST(BuildScaledRotatedVertexList3d, HugeScaleSaturatesInsteadOfOverflowing) {
    const RECT rect = {100, 100, 200, 150};
    const POINT centre = {150, 125};
    POINT out[4];
    BuildScaledRotatedVertexList3d(rect, centre, 0, 0, 0, 1e30, out);
    // Left-top lies at negative offsets from the centre and right-bottom at positive ones, so they
    // hit opposite limits. The minimum is written as a subtraction because 2147483648 does not fit
    // a 32-bit signed type.
    EXPECT_EQ(out[0].x, -2147483647 - 1);
    EXPECT_EQ(out[0].y, -2147483647 - 1);
    EXPECT_EQ(out[2].x, 2147483647);
    EXPECT_EQ(out[2].y, 2147483647);
    BuildScaledRotatedVertexList3d(rect, centre, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(),
                                   out);
    // A NaN scale yields zeros, not the centre point.
    for (const POINT& p : out) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

}  // namespace
