// ClipRects: placement, clamping of the requested source rectangle, clipping against
// the surface and a clip rectangle, and what the rectangles hold when nothing is left.
#include <gtest/gtest.h>
#include <vellix2/surface_wrapper.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;

// Republishes ClipRects and the base constructors so the tests can call the clipping step
// directly, without drawing.
class ClipProbe : public CSurfaceWrapper {
public:
    using CSurfaceWrapper::ClipRects;
    using CSurfaceWrapper::CSurfaceWrapper;
    // For the edge case of a wrapped surface whose cached size is 0 x 0.
    void ForgetSize() { m_desc.dwWidth = m_desc.dwHeight = 0; }
};

RECT R(LONG l, LONG t, LONG r, LONG b) {
    return RECT{l, t, r, b};
}

::testing::AssertionResult SameRect(const RECT& got, const RECT& want) {
    // On a mismatch both rectangles are printed, since the bare assertion would not show which
    // side is off.
    if (EqualRect(&got, &want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom
           << ") instead of (" << want.left << ", " << want.top << ", " << want.right << ", "
           << want.bottom << ")";
}

// A 640 x 480 wrapped surface and a 100 x 50 source.
class ClipRectsTest : public ::testing::Test {
protected:
    vxtest::SurfacePtr dest = vxtest::CreateSurface(640, 480, Fmt::RGB565);
    vxtest::SurfacePtr src = vxtest::CreateSurface(100, 50, Fmt::RGB565);
};

// Each row gives a placement, an optional request and an optional clip, with the exact destination
// and source rectangles expected, including the odd values left when nothing is visible.
TEST_F(ClipRectsTest, Table) {
    struct Case {
        const char* what;
        int x, y;
        bool has_req;
        RECT req;
        bool has_clip;
        RECT clip;
        RECT dest, src;
    };
    // Fills the unused request or clip column; its has_ flag is false there, and a null pointer is
    // passed instead.
    const RECT none{};
    // The source is 100 x 50. Placed at x = -30 it would cover -30 to 70, so the destination
    // starts at 0 and the source at 30. Placed at (700, 500) it ends at (800, 550), which
    // overhangs the surface by 160 and 70, so the source's right and bottom become 100 - 160 = -60
    // and 50 - 70 = -20. Those negative sides mark it as empty, while the destination still holds
    // the bounds it was cut to.
    const Case cases[] = {
        {"inside", 10, 20, false, none, false, none, R(10, 20, 110, 70), R(0, 0, 100, 50)},
        {"off the left", -30, 0, false, none, false, none, R(0, 0, 70, 50), R(30, 0, 100, 50)},
        {"off the top", 5, -20, false, none, false, none, R(5, 0, 105, 30), R(0, 20, 100, 50)},
        {"bottom-right corner", 600, 450, false, none, false, none, R(600, 450, 640, 480),
         R(0, 0, 40, 30)},
        {"beyond right and bottom", 700, 500, false, none, false, none, R(0, 0, 640, 480),
         R(0, 0, -60, -20)},
        {"beyond right only", 700, 10, false, none, false, none, R(0, 0, 640, 0), R(0, 0, -60, 50)},
        {"beyond left and top", -200, -100, false, none, false, none, R(0, 0, 0, 0),
         R(200, 100, 100, 50)},
        {"request clamped, placement kept", 0, 0, true, R(-10, -10, 50, 50), false, none,
         R(0, 0, 50, 50), R(0, 0, 50, 50)},
        {"request clamped right and bottom", 3, 4, true, R(20, 10, 500, 400), false, none,
         R(3, 4, 83, 44), R(20, 10, 100, 50)},
        {"inverted request stays inverted", 10, 10, true, R(60, 10, 20, 40), false, none,
         R(0, 0, 0, 0), R(60, 10, 20, 40)},
        {"request outside the source", 10, 10, true, R(150, 0, 300, 50), false, none, R(0, 0, 0, 0),
         R(150, 0, 100, 50)},
        // An inverted request does not move the placement: the sides where it overhangs
        // the bounds are the only ones the destination rectangle takes from them.
        {"inverted request placed beyond both", 700, 500, true, R(60, 10, 0, 40), false, none,
         R(0, 0, 0, 480), R(60, 10, 0, -10)},
        {"inverted request placed beyond the right", 700, 10, true, R(60, 10, 0, 40), false, none,
         R(0, 0, 0, 0), R(60, 10, 0, 40)},
        {"clip cuts two sides", 50, 80, false, none, true, R(100, 100, 200, 200),
         R(100, 100, 150, 130), R(50, 20, 100, 50)},
        {"clip touched at its top edge", 50, 50, false, none, true, R(100, 100, 200, 200),
         R(100, 100, 0, 0), R(50, 50, 100, 50)},
        {"clip outside the surface", 10, 10, false, none, true, R(700, 0, 800, 100), R(0, 0, 0, 0),
         R(0, 0, -10, -10)},
        {"clip larger than the surface", 600, -10, false, none, true, R(-50, -50, 900, 900),
         R(600, 0, 640, 40), R(0, 10, 40, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipProbe w(dest.get());
        // Fresh copies for each row, so the table stays as written whatever the call does through
        // the pointers.
        RECT req = c.req, clip = c.clip;
        // Filled with values that appear in no expected result, so a side the call failed to write
        // would show up as a mismatch.
        RECT d = R(1, 2, 3, 4), s = R(5, 6, 7, 8);
        ASSERT_EQ(w.ClipRects(d, s, c.x, c.y, src.get(), c.has_req ? &req : nullptr,
                              c.has_clip ? &clip : nullptr),
                  S_OK);
        EXPECT_TRUE(SameRect(d, c.dest));
        EXPECT_TRUE(SameRect(s, c.src));
        // Equal sizes whenever anything is left.
        if (!IsRectEmpty(&s)) {
            EXPECT_EQ(d.right - d.left, s.right - s.left);
            EXPECT_EQ(d.bottom - d.top, s.bottom - s.top);
        }
    }
}

// Positions and requests at the ends of the 32-bit range: nothing overflows, the source
// comes out empty or inside the source, and the extents callers take of both rectangles
// (right - left, bottom - top) fit in 32 bits.
TEST_F(ClipRectsTest, ExtremeValues) {
    struct Case {
        int x, y;
        bool has_req;
        RECT req;
        bool empty;
    };
    // At x = INT_MAX adding the source width of 100 already leaves the 32-bit range. The
    // full-range request is the one row with something left: it is clamped to the whole 100 x 50
    // source and drawn at (0, 0).
    const Case cases[] = {
        {INT_MAX, INT_MAX, false, {}, true},
        {INT_MIN, INT_MIN, false, {}, true},
        {INT_MAX - 10, 0, false, {}, true},
        {0, 0, true, R(INT_MIN, INT_MIN, INT_MAX, INT_MAX), false},
        {INT_MIN, 0, true, R(0, 0, INT_MIN, 10), true},
        {INT_MAX, 0, true, R(INT_MAX, 0, INT_MIN, 50), true},
        {-5, -5, true, R(INT_MAX - 1, 0, INT_MAX, 50), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ClipProbe w(dest.get());
        // A clip of the full range cuts nothing from the surface, but it sends extreme values
        // through the clip handling as well.
        RECT req = c.req, clip = R(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        RECT d, s;
        ASSERT_EQ(w.ClipRects(d, s, c.x, c.y, src.get(), c.has_req ? &req : nullptr, &clip), S_OK);
        EXPECT_EQ(IsRectEmpty(&s) != 0, c.empty);
        for (const RECT& r : {d, s}) {
            // Subtracted in 64 bits, so the check itself cannot overflow on the extents it is
            // meant to judge.
            EXPECT_GE(std::int64_t{r.right} - r.left, INT_MIN);
            EXPECT_LE(std::int64_t{r.right} - r.left, INT_MAX);
            EXPECT_GE(std::int64_t{r.bottom} - r.top, INT_MIN);
            EXPECT_LE(std::int64_t{r.bottom} - r.top, INT_MAX);
        }
        if (!c.empty) {
            // A non-empty rectangle lies inside another exactly when intersecting the two gives it
            // back unchanged.
            RECT whole = R(0, 0, 100, 50), inside;
            IntersectRect(&inside, &s, &whole);
            EXPECT_TRUE(SameRect(inside, s));
            RECT bounds = R(0, 0, 640, 480);
            IntersectRect(&inside, &d, &bounds);
            EXPECT_TRUE(SameRect(inside, d));
        }
    }
}

// What a caller of an effect sees when an inverted request misses the bounds: the out
// rectangle is the clipped destination rectangle, nothing is drawn, S_OK.
TEST(ClipRectsOutRect, InvertedRequestsSeenThroughTheEffects) {
    {
        // 8-bit 77 x 5 destination, 69 x 60 source placed at (92, -16).
        vxtest::SurfacePtr dest = vxtest::CreateSurface(77, 5, Fmt::P8);
        vxtest::SurfacePtr src = vxtest::CreateSurface(69, 60, Fmt::P8);
        vxtest::FillRandom(src.get(), 7);
        const std::vector<std::uint8_t> before = vxtest::Snapshot(dest.get());
        CSurfaceWrapper w(dest.get());
        // The request is clamped to top 0 and bottom 60, but its right side stays left of its left
        // side. The width of -68 - 47 = -115 puts the right side at 92 - 115 = -23, within the 77
        // columns, so nothing is taken from there. The bottom at -16 + 60 = 44 overhangs the 5
        // rows, hence the lone 5 in the out rectangle.
        RECT req = R(47, -60, -68, 80), out = R(9, 9, 9, 9);
        EXPECT_EQ(w.BltFast(92, -16, src.get(), &req, 0, nullptr, &out), S_OK);
        EXPECT_TRUE(SameRect(out, R(0, 0, 0, 5)));
        EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    }
    vxtest::SurfacePtr dest = vxtest::CreateSurface(640, 480, Fmt::RGB565);
    vxtest::SurfacePtr src = vxtest::CreateSurface(100, 50, Fmt::RGB565);
    vxtest::SurfacePtr bump = vxtest::CreateSurface(100, 50, Fmt::P8);
    vxtest::FillRandom(src.get(), 3);
    vxtest::FillRandom(bump.get(), 5);
    const std::vector<std::uint8_t> before = vxtest::Snapshot(dest.get());
    CSurfaceWrapper w(dest.get());
    struct Case {
        int y;
        RECT want;
    };
    // The width of -60 brings the right side to 700 - 60 = 640, just on the edge and not past it.
    // At y = 500 the bottom is 530 and is cut to 480; at y = 10 it is 40 and no side is cut, so
    // all four stay 0.
    for (const Case& c : {Case{500, R(0, 0, 0, 480)}, Case{10, R(0, 0, 0, 0)}}) {
        SCOPED_TRACE(c.y);
        RECT req = R(60, 10, 0, 40), out = R(9, 9, 9, 9);
        EXPECT_EQ(w.BltFast(700, c.y, src.get(), &req, 0, nullptr, &out), S_OK);
        EXPECT_TRUE(SameRect(out, c.want));
        // Both are set again so that BumpBlt starts from the same request and cannot pass on the
        // out rectangle BltFast left behind.
        req = R(60, 10, 0, 40);
        out = R(9, 9, 9, 9);
        EXPECT_EQ(w.BumpBlt(700, c.y, bump.get(), &req, 40, nullptr, &out), S_OK);
        EXPECT_TRUE(SameRect(out, c.want));
    }
    // Compared once at the end, so it covers both effects at both positions.
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
}

TEST_F(ClipRectsTest, ZeroSizedDestinationLeavesNothing) {
    ClipProbe w(dest.get());
    // Has to follow construction, which fills the cached size from the surface.
    w.ForgetSize();
    // Left of, at and right of the origin: none of them may leave any source pixels when the
    // bounds are empty.
    for (int x : {-10, 0, 10}) {
        RECT d, s;
        ASSERT_EQ(w.ClipRects(d, s, x, 0, src.get(), nullptr, nullptr), S_OK);
        EXPECT_TRUE(IsRectEmpty(&s));
    }
}

TEST_F(ClipRectsTest, RefusedWithoutSourceOrSurface) {
    RECT d = R(1, 2, 3, 4), s = R(5, 6, 7, 8);
    {
        ClipProbe w(dest.get());
        EXPECT_EQ(w.ClipRects(d, s, 0, 0, nullptr, nullptr, nullptr), E_FAIL);
    }
    {
        ClipProbe w(nullptr);
        EXPECT_EQ(w.ClipRects(d, s, 0, 0, src.get(), nullptr, nullptr), E_FAIL);
    }
    // Checked after both refusals, so neither a missing source nor a missing wrapped surface may
    // touch the caller's rectangles.
    EXPECT_TRUE(SameRect(d, R(1, 2, 3, 4)));
    EXPECT_TRUE(SameRect(s, R(5, 6, 7, 8)));
}

}  // namespace
