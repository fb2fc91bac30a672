// BltFast and Blt: what the platform receives after clipping, and the pixels it makes.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_surfaces.h"
#include "surface/surface_spy.h"

using vxtest::CreateSurface;
using vxtest::Fmt;
using vxtest::GetPixelValue;
using vxtest::SetPixelValue;
using vxtest::SurfaceSpy;

namespace {

// Right and bottom are exclusive, so a width is right minus left.
RECT R(LONG l, LONG t, LONG r, LONG b) {
    return RECT{l, t, r, b};
}

void ExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

// Source pixel (x, y) holds x + 1000 * y, so a copied pixel tells where it came from.
vxtest::SurfacePtr CoordinateSource(int w, int h) {
    auto s = CreateSurface(w, h, Fmt::RGB32);
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    EXPECT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<DWORD*>(static_cast<unsigned char*>(d.lpSurface) +
                                             static_cast<long>(y) * d.lPitch);
        // The value is unique as long as the width is at most 1000. The largest source here ends
        // at 319 + 1000 * 239 = 239319, which fits in the 24 colour bits.
        for (int x = 0; x < w; ++x) row[x] = static_cast<DWORD>(x + 1000 * y);
    }
    // DirectDraw refuses to blit from a locked surface, so the lock must be gone before the source
    // is handed out.
    s->Unlock(nullptr);
    return s;
}

// A false flag makes the test pass a null pointer: no source rectangle means the whole source, and
// no clip means the surface's own bounds. want_dest is expected both in the platform call and in
// the out rectangle.
struct BltCase {
    const char* name;
    RECT target;
    int src_w, src_h;
    bool pass_src_rect;
    RECT src_rect;
    bool has_clip;
    RECT clip;
    RECT want_dest;
    RECT want_src;
};

TEST(PlainBlt, BltCutsTheSourceInProportionWithTruncation) {
    // The cut is source size * overhang / target size, rounded toward zero. Left overhang: 320 *
    // 100 / 640 = 50. One third: 10 * 1 / 3 = 3. Right overhang: 50 * 60 / 100 = 30, so the right
    // edge falls from 50 to 20. Bottom and top: 59 * 50 / 580 = 5 on each side, leaving 5 to 54.
    // One pixel out of 642 cuts 100 * 1 / 642 = 0, so that source stays whole.
    const BltCase cases[] = {
        {"left overhang",
         R(-100, 0, 540, 480),
         320,
         240,
         false,
         {},
         false,
         {},
         R(0, 0, 540, 480),
         R(50, 0, 320, 240)},
        {"one third truncated",
         R(-1, 0, 2, 3),
         10,
         10,
         true,
         R(0, 0, 10, 10),
         false,
         {},
         R(0, 0, 2, 3),
         R(3, 0, 10, 10)},
        {"right overhang",
         R(600, 0, 700, 100),
         50,
         50,
         true,
         R(0, 0, 50, 50),
         false,
         {},
         R(600, 0, 640, 100),
         R(0, 0, 20, 50)},
        {"every side keeps the fraction",
         R(-1, -1, 641, 481),
         100,
         100,
         false,
         {},
         false,
         {},
         R(0, 0, 640, 480),
         R(0, 0, 100, 100)},
        {"clip rectangle",
         R(0, 0, 100, 100),
         100,
         100,
         false,
         {},
         true,
         R(10, 20, 60, 70),
         R(10, 20, 60, 70),
         R(10, 20, 60, 70)},
        {"bottom and top",
         R(0, -50, 10, 530),
         10,
         59,
         false,
         {},
         false,
         {},
         R(0, 0, 10, 480),
         R(0, 5, 10, 54)},
        {"source rect larger than the source, uncut",
         R(0, 0, 100, 100),
         50,
         50,
         true,
         R(0, 0, 500, 500),
         false,
         {},
         R(0, 0, 100, 100),
         R(0, 0, 500, 500)},
    };
    auto dest = CreateSurface(640, 480, Fmt::RGB32);
    for (const BltCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = CoordinateSource(c.src_w, c.src_h);
        SurfaceSpy spy(dest.get());
        CSurfaceWrapper w(&spy);
        RECT target = c.target, src_rect = c.src_rect, clip = c.clip;
        // No row expects -7, so a side that Blt leaves unwritten shows up in the comparison.
        RECT out = R(-7, -7, -7, -7);
        // The result is not looked at, because one row names a 500 by 500 part of a 50 by 50
        // source, which a platform may refuse. What counts is the call the spy recorded.
        w.Blt(&target, src.get(), c.pass_src_rect ? &src_rect : nullptr, DDBLT_WAIT, nullptr,
              c.has_clip ? &clip : nullptr, &out);
        // This stops the test when no call arrived, since last_blt would then hold nothing to
        // compare.
        ASSERT_EQ(spy.blt_count, 1);
        ASSERT_TRUE(spy.last_blt.has_dest);
        ExpectRect(spy.last_blt.dest, c.want_dest);
        ASSERT_TRUE(spy.last_blt.has_src_rect);
        ExpectRect(spy.last_blt.src_rect, c.want_src);
        EXPECT_EQ(spy.last_blt.src, src.get());
        EXPECT_EQ(spy.last_blt.flags, static_cast<DWORD>(DDBLT_WAIT));
        ExpectRect(out, c.want_dest);
    }
}

TEST(PlainBlt, BltStretchesTheCutSourceOverTheClippedTarget) {
    auto dest = CreateSurface(640, 480, Fmt::RGB32);
    auto src = CoordinateSource(320, 240);
    CSurfaceWrapper w(dest.get());
    RECT target = R(-100, 0, 540, 480);
    ASSERT_EQ(w.Blt(&target, src.get(), nullptr, DDBLT_WAIT, nullptr, nullptr, nullptr), DD_OK);
    // Source (50, 0, 320, 240) doubled onto (0, 0, 540, 480).
    EXPECT_EQ(GetPixelValue(dest.get(), 0, 0), 50u);
    // The scale is 2, so target pixel (539, 479) shows source column 50 + 539 / 2 = 319 and row
    // 479 / 2 = 239. Column 540 is the first beyond the clipped target and keeps its 0.
    EXPECT_EQ(GetPixelValue(dest.get(), 539, 479), 319u + 1000u * 239u);
    EXPECT_EQ(GetPixelValue(dest.get(), 540, 0), 0u);
}

// The four blocks fix the order of steps inside Blt: a target that is clipped away returns before
// the out rectangle is written, while an unusable source rectangle is noticed only after it. Each
// case returns S_OK, so success alone does not tell a caller that pixels changed.
TEST(PlainBlt, BltWithNothingToDrawCallsNothing) {
    auto dest = CreateSurface(640, 480, Fmt::RGB32);
    auto src = CoordinateSource(10, 10);
    SurfaceSpy spy(dest.get());
    CSurfaceWrapper w(&spy);
    {  // target wholly outside: out rectangle untouched
        RECT target = R(700, 0, 800, 100), out = R(-7, -7, -7, -7);
        EXPECT_EQ(w.Blt(&target, src.get(), nullptr, 0, nullptr, nullptr, &out), S_OK);
        ExpectRect(out, R(-7, -7, -7, -7));
    }
    {  // clip rectangle off the surface
        // The clip ends at 0, which is exclusive, so it shares no pixel with the surface even
        // though it touches the corner.
        RECT target = R(0, 0, 100, 100), clip = R(-50, -50, 0, 0);
        EXPECT_EQ(w.Blt(&target, src.get(), nullptr, 0, nullptr, &clip, nullptr), S_OK);
    }
    {  // an empty source rectangle: out rectangle written, no platform call
        RECT target = R(10, 10, 20, 20), src_rect = R(5, 0, 5, 10), out = R(-7, -7, -7, -7);
        EXPECT_EQ(w.Blt(&target, src.get(), &src_rect, 0, nullptr, nullptr, &out), S_OK);
        ExpectRect(out, R(10, 10, 20, 20));
    }
    {  // an inverted source rectangle stays inverted after the cut
        // The source is 5 - 10 = -5 wide and a third of the target is cut. -5 * 10 / 30 rounds to
        // -1, so the left edge becomes 9, still right of 5, and nothing is drawn.
        RECT target = R(-10, 0, 20, 10), src_rect = R(10, 0, 5, 10), out = R(-7, -7, -7, -7);
        EXPECT_EQ(w.Blt(&target, src.get(), &src_rect, 0, nullptr, nullptr, &out), S_OK);
        ExpectRect(out, R(0, 0, 20, 10));
    }
    // One spy serves all four blocks, so this single count covers each of them.
    EXPECT_EQ(spy.blt_count, 0);
}

// A null target is an error here and does not stand for the whole surface, as a null rectangle
// does in FillSurface.
TEST(PlainBlt, BltRefusesAMissingTarget) {
    auto dest = CreateSurface(16, 16, Fmt::RGB32);
    CSurfaceWrapper w(dest.get());
    EXPECT_EQ(w.Blt(nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), E_INVALIDARG);
}

// A colour fill through Blt has neither a source surface nor a source rectangle: the
// platform gets the clipped destination and no source rectangle, and the fill happens.
TEST(PlainBlt, BltColourFillWithoutSourceFillsTheClippedTarget) {
    auto dest = CreateSurface(32, 32, Fmt::RGB565);
    SurfaceSpy spy(dest.get());
    CSurfaceWrapper w(&spy);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0xF800;
    // The surface cuts the left side from -10 to 0 and the clip cuts the bottom from 40 to 30,
    // which leaves (0, 20, 8, 30).
    RECT target = R(-10, 20, 8, 40), clip = R(0, 0, 32, 30), out{};
    ASSERT_EQ(w.Blt(&target, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx, &clip, &out),
              DD_OK);
    ASSERT_EQ(spy.blt_count, 1);
    ExpectRect(spy.last_blt.dest, R(0, 20, 8, 30));
    EXPECT_FALSE(spy.last_blt.has_src_rect);
    EXPECT_EQ(spy.last_blt.src, nullptr);
    // The effects structure must arrive as the caller's own pointer, since it carries the fill
    // colour.
    EXPECT_EQ(spy.last_blt.fx, &fx);
    ExpectRect(out, R(0, 20, 8, 30));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = x < 8 && y >= 20 && y < 30;
            // ASSERT ends the test at the first wrong pixel instead of reporting up to 1024 of
            // them.
            ASSERT_EQ(GetPixelValue(dest.get(), x, y), inside ? 0xF800u : 0u) << x << "," << y;
        }
}

// BltFast does not scale, so a case gives a position instead of a target rectangle. The expected
// position is unsigned, as the platform takes it, so a negative x or y has to be clipped away
// before the call.
struct BltFastCase {
    const char* name;
    int x, y;
    bool pass_src_rect;
    RECT src_rect;
    bool has_clip;
    RECT clip;
    DWORD want_x, want_y;
    RECT want_src;
    RECT want_out;
};

TEST(PlainBlt, BltFastClipsThroughClipRects) {
    // What is cut from the destination is cut one for one from the source. At x = -30 the source
    // starts at 30 and 70 columns remain. With the clip at (100, 100) and the position (50, 80),
    // the source starts at (50, 20) and 50 by 30 pixels land at (100, 100). In the last row the
    // source rectangle is clamped to the source, unlike in Blt, and the position does not move
    // with it.
    const BltFastCase cases[] = {
        {"left overhang", -30, 0, false, {}, false, {}, 0, 0, R(30, 0, 100, 50), R(0, 0, 70, 50)},
        {"inside", 10, 20, false, {}, false, {}, 10, 20, R(0, 0, 100, 50), R(10, 20, 110, 70)},
        {"bottom right",
         600,
         450,
         false,
         {},
         false,
         {},
         600,
         450,
         R(0, 0, 40, 30),
         R(600, 450, 640, 480)},
        {"clip rectangle",
         50,
         80,
         false,
         {},
         true,
         R(100, 100, 200, 200),
         100,
         100,
         R(50, 20, 100, 50),
         R(100, 100, 150, 130)},
        {"requested part, clamped",
         0,
         0,
         true,
         R(-10, -10, 50, 50),
         false,
         {},
         0,
         0,
         R(0, 0, 50, 50),
         R(0, 0, 50, 50)},
    };
    // The destination is shared and not cleared between cases. The last case expects 0 at (0, 0),
    // where the first one left 30, so the check proves that the pixel was overwritten; a fresh
    // surface would hold 0 anyway.
    auto dest = CreateSurface(640, 480, Fmt::RGB32);
    auto src = CoordinateSource(100, 50);
    for (const BltFastCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceSpy spy(dest.get());
        CSurfaceWrapper w(&spy);
        RECT src_rect = c.src_rect, clip = c.clip, out{};
        EXPECT_EQ(w.BltFast(c.x, c.y, src.get(), c.pass_src_rect ? &src_rect : nullptr,
                            DDBLTFAST_WAIT, c.has_clip ? &clip : nullptr, &out),
                  DD_OK);
        ASSERT_EQ(spy.blt_fast_count, 1);
        EXPECT_EQ(spy.last_blt_fast.x, c.want_x);
        EXPECT_EQ(spy.last_blt_fast.y, c.want_y);
        EXPECT_EQ(spy.last_blt_fast.src, src.get());
        ASSERT_TRUE(spy.last_blt_fast.has_src_rect);
        ExpectRect(spy.last_blt_fast.src_rect, c.want_src);
        EXPECT_EQ(spy.last_blt_fast.flags, static_cast<DWORD>(DDBLTFAST_WAIT));
        ExpectRect(out, c.want_out);
        // The source's clipped top-left pixel lands at the clipped destination's top-left.
        EXPECT_EQ(GetPixelValue(dest.get(), static_cast<int>(c.want_x), static_cast<int>(c.want_y)),
                  static_cast<DWORD>(c.want_src.left + 1000 * c.want_src.top));
    }
}

// Unlike Blt, BltFast writes the out rectangle even when nothing is left to draw. At (700, 500) it
// holds the whole surface although no pixel changed, so S_OK does not make it the drawn area.
TEST(PlainBlt, BltFastOffTheSurfaceWritesTheOutRectOnly) {
    auto dest = CreateSurface(640, 480, Fmt::RGB32);
    auto src = CoordinateSource(100, 50);
    SurfaceSpy spy(dest.get());
    CSurfaceWrapper w(&spy);
    RECT out{};
    EXPECT_EQ(w.BltFast(700, 500, src.get(), nullptr, 0, nullptr, &out), S_OK);
    ExpectRect(out, R(0, 0, 640, 480));
    EXPECT_EQ(w.BltFast(700, 10, src.get(), nullptr, 0, nullptr, &out), S_OK);
    ExpectRect(out, R(0, 0, 640, 0));
    EXPECT_EQ(spy.blt_fast_count, 0);
    out = R(-7, -7, -7, -7);
    // A null source fails before the out rectangle is written, which the -7 values show.
    EXPECT_EQ(w.BltFast(0, 0, nullptr, nullptr, 0, nullptr, &out), E_FAIL);
    ExpectRect(out, R(-7, -7, -7, -7));
}

TEST(PlainBlt, BltFastPassesTheColourKeyFlag) {
    auto dest = CreateSurface(8, 1, Fmt::RGB565);
    auto src = CreateSurface(4, 1, Fmt::RGB565);
    for (int x = 0; x < 4; ++x) SetPixelValue(src.get(), x, 0, x % 2 ? 0x1234u : 0x001Fu);
    for (int x = 0; x < 8; ++x) SetPixelValue(dest.get(), x, 0, 0x7777u);
    vxtest::SetSourceColorKey(src.get(), 0x001F);
    CSurfaceWrapper w(dest.get());
    ASSERT_EQ(w.BltFast(2, 0, src.get(), nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT, nullptr,
                        nullptr),
              DD_OK);
    // Even source columns hold the key 0x001F and are skipped. The copy starts at x = 2, so source
    // columns 1 and 3 land at 3 and 5, while 2 and 4 keep the background.
    const DWORD want[8] = {0x7777, 0x7777, 0x7777, 0x1234, 0x7777, 0x1234, 0x7777, 0x7777};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixelValue(dest.get(), x, 0), want[x]) << x;
}

}  // namespace
