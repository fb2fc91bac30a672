// Textured quad, triangle and rotated blits on surfaces: the worked examples written
// out, random requests against the rasteriser model and the refused requests. (Surfaces
// only the software platform makes, over caller-owned memory or of odd bit counts, are
// in faults/.)
#include <gtest/gtest.h>

#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/test_surfaces.h"
#include "tex_model.h"
#include "tex_surface_shot.h"

namespace {

using texshot::ApplyTriangle;
using texshot::ExpectedRotate;
using texshot::QuadTriangles;
using texshot::Shot;
using texshot::Take;
using vellix2::TexClip;
using vellix2::TexVertex;
using vxtest::Fmt;
using vxtest::SurfacePtr;

const double kPi = 3.14159265358979323846;

// These cover one-, two-, three- and four-byte pixels and both 16-bit layouts. The tests that loop
// over them pass the matching byte count to Take, so a new entry needs one that BytesPerPixel
// knows.
const Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

// The expected picture is built by hand here, without the rasteriser model. Corners at 0 and 4 are
// both drawn, so five pixels share four texels: x * 3 / 4 gives 0, 0.75, 1.5, 2.25 and 3, which
// round to 0, 1, 2, 2, 3.
TEST(BltTex, QuadOfAFourByFourSourceCoversTwentyFivePixels) {
    // Destination columns 0..4 take source columns 0, 1, 2, 2, 3; rows likewise.
    const int map[5] = {0, 1, 2, 2, 3};
    for (Fmt f : kFormats) {
        const int bpp = vxtest::BytesPerPixel(f);
        SurfacePtr src = vxtest::CreateSurface(4, 4, f);
        SurfacePtr dst = vxtest::CreateSurface(8, 7, f);
        vxtest::FillRandom(src.get(), 1);
        vxtest::FillRandom(dst.get(), 2);
        // The destination is captured before drawing. Columns 5 to 7 and rows 5 and 6 keep their
        // random bytes in the expected picture, so a write outside the quad also fails the
        // comparison.
        Shot s = Take(src.get(), 4, 4, bpp), want = Take(dst.get(), 8, 7, bpp);
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 4; ++x) want.set(x, y, s.get(map[x], map[y]));
        POINT quad[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        EXPECT_EQ(BltTex(dst.get(), quad, nullptr, src.get(), nullptr), S_OK);
        EXPECT_EQ(Take(dst.get(), 8, 7, bpp).bytes, want.bytes) << vxtest::FormatName(f);

        // BltRotate at angle 0 draws the same quad.
        vxtest::FillRandom(dst.get(), 2);
        // The rectangle's right and bottom edges become corner positions as they stand, so this
        // 4x4 rectangle also covers 5x5 pixels. The same seed has just restored the background
        // that the expected picture was built on.
        RECT rect = {0, 0, 4, 4};
        POINT centre = {2, 2};
        EXPECT_EQ(BltRotate(dst.get(), &rect, 0.0, &centre, src.get(), nullptr, nullptr), S_OK);
        EXPECT_EQ(Take(dst.get(), 8, 7, bpp).bytes, want.bytes) << vxtest::FormatName(f);
        // A surface left locked would block later access to it, so both are checked after the two
        // successful draws.
        EXPECT_FALSE(vxtest::IsLocked(src.get()));
        EXPECT_FALSE(vxtest::IsLocked(dst.get()));
    }
}

// The random test casts iter % 5 to this type, so the values must stay 0 to 4 without gaps and the
// modulus must follow any change in their number.
enum class Op { Tex, TexTrans, TriUpper, TriLower, TriTrans };

TEST(BltTex, RandomRequestsMatchTheModel) {
    // One generator runs through all formats and iterations. Adding or removing a single draw
    // changes every later request, and with it the iteration at which a failure shows up.
    vxtest::Rng rng(7);
    // Both bounds are included: in(0, 36) takes the remainder modulo 37. The upper bound must not
    // be below the lower one; when they are equal the result is that value.
    auto in = [&rng](int lo, int hi) { return lo + int(rng.Next() % unsigned(hi - lo + 1)); };
    const int dw = 37, dh = 29, sw = 19, sh = 15;
    for (Fmt f : kFormats) {
        const int bpp = vxtest::BytesPerPixel(f);
        SurfacePtr src = vxtest::CreateSurface(sw, sh, f);
        SurfacePtr dst = vxtest::CreateSurface(dw, dh, f);
        for (int iter = 0; iter < 150; ++iter) {
            const Op op = Op(iter % 5);
            // 7 and 5 have no common factor, so each operation gets its turn at drawing a surface
            // onto itself: iterations 3, 10, 17, 24 and 31 reach all five.
            const bool same = iter % 7 == 3;  // destination is the source
            IDirectDrawSurface2* s = same ? dst.get() : src.get();
            const int w = same ? dw : sw, h = same ? dh : sh;
            // Few distinct byte values, so keys match often.
            vxtest::FillRandom(src.get(), unsigned(iter));
            vxtest::FillRandom(dst.get(), unsigned(iter) + 1000);
            Shot want = Take(dst.get(), dw, dh, bpp);
            Shot texels = Take(s, w, h, bpp);
            // The key is read from the source itself, so at least one source pixel holds it,
            // though perhaps outside the chosen source rectangle.
            const std::uint32_t key = texels.get(in(0, w - 1), in(0, h - 1));

            // The source rectangle lies inside the source and is at least one texel wide and high,
            // because an empty one would be refused. With w = 19 and left = 18, right can only be
            // 19.
            RECT srect = {in(0, w - 1), in(0, h - 1), 0, 0};
            srect.right = in(srect.left + 1, w);
            srect.bottom = in(srect.top + 1, h);
            const bool whole_src = iter % 4 == 0;
            if (whole_src) srect = {0, 0, w, h};
            // Unlike the source rectangle, the clip may be empty or lie wholly outside the
            // destination; the call must then still return S_OK and draw nothing.
            RECT clip = {in(-10, 20), in(-10, 15), 0, 0};
            clip.right = in(clip.left, dw + 10);  // may reach past the destination
            clip.bottom = in(clip.top, dh + 10);
            const bool whole_clip = iter % 3 == 0;
            // The model needs a clip already cut to the destination. A clip from -4 to 45 across
            // becomes 0 to 37.
            TexClip tc = {std::max<int>(clip.left, 0), std::max<int>(clip.top, 0),
                          std::min<int>(clip.right, dw), std::min<int>(clip.bottom, dh)};
            if (whole_clip) tc = {0, 0, dw, dh};

            POINT q[4];
            // Corners range 15 pixels beyond each side and come in any order, so quads may be
            // twisted, turned over or flattened to a line.
            for (POINT& p : q) p = {in(-15, dw + 15), in(-15, dh + 15)};
            const bool keyed = op == Op::TexTrans || op == Op::TriTrans;
            TexVertex t1[3], t2[3];
            QuadTriangles(q, srect, t1, t2);
            HRESULT hr;
            RECT* cp = whole_clip ? nullptr : &clip;
            RECT* sp = whole_src ? nullptr : &srect;
            if (op == Op::Tex || op == Op::TexTrans) {
                // For a self-blit the model reads from the picture it is writing, so later texels
                // see earlier writes. The two triangles must also be drawn in this order, since
                // the second overwrites shared pixels and may read what the first wrote.
                ApplyTriangle(want, same ? want : texels, t1, tc, keyed, key);
                ApplyTriangle(want, same ? want : texels, t2, tc, keyed, key);
                hr = op == Op::Tex ? BltTex(dst.get(), q, cp, s, sp)
                                   : BltTexTrans(dst.get(), q, cp, s, sp, key);
            } else {
                // Upper-right half: q0, q1, q2 take BltTex's second triangle's texels;
                // lower-left half: q0, q2, q3 (passed as the triangle) its first's.
                const bool upper = op != Op::TriLower;
                POINT tri[3] = {q[0], upper ? q[1] : q[2], upper ? q[2] : q[3]};
                ApplyTriangle(want, same ? want : texels, upper ? t2 : t1, tc, keyed, key);
                hr = op == Op::TriTrans ? BltTexTriTrans(dst.get(), tri, cp, s, sp, upper, key)
                                        : BltTexTri(dst.get(), tri, cp, s, sp, upper);
            }
            ASSERT_EQ(hr, S_OK);
            ASSERT_EQ(Take(dst.get(), dw, dh, bpp).bytes, want.bytes)
                << vxtest::FormatName(f) << " iter " << iter;
            ASSERT_FALSE(vxtest::IsLocked(dst.get()));
            ASSERT_FALSE(vxtest::IsLocked(src.get()));
        }
    }
}

TEST(BltTex, RefusedRequestsDrawNothingAndUnlock) {
    SurfacePtr src = vxtest::CreateSurface(16, 12, Fmt::RGB32);
    SurfacePtr dst = vxtest::CreateSurface(20, 20, Fmt::RGB32);
    SurfacePtr dst16 = vxtest::CreateSurface(20, 20, Fmt::RGB565);
    // Its last column, 39999, is beyond the largest signed 16-bit value, 32767. The one-byte
    // destination dst8 matches its pixel size, so the texel column is the only reason for refusal.
    SurfacePtr wide = vxtest::CreateSurface(40000, 1, Fmt::P8);
    SurfacePtr dst8 = vxtest::CreateSurface(20, 20, Fmt::P8);
    vxtest::FillRandom(src.get(), 1);
    POINT good[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Each case has one reason for refusal. The flag beside the rectangle is needed because a null
    // pointer selects the whole source, while a zeroed rectangle would be an empty one.
    struct Case {
        const char* name;
        IDirectDrawSurface2* dst;
        IDirectDrawSurface2* src;
        POINT quad[4];
        bool has_src_rect;
        RECT src_rect;
    } cases[] = {
        {"empty source rect", dst.get(), src.get(), {}, true, {3, 3, 3, 8}},
        {"inverted source rect", dst.get(), src.get(), {}, true, {5, 5, 2, 8}},
        {"source rect left of source", dst.get(), src.get(), {}, true, {-1, 0, 4, 4}},
        {"source rect above source", dst.get(), src.get(), {}, true, {0, -2, 4, 4}},
        {"source rect past right", dst.get(), src.get(), {}, true, {0, 0, 17, 4}},
        {"source rect past bottom", dst.get(), src.get(), {}, true, {0, 0, 4, 13}},
        {"point x too large",
         dst.get(),
         src.get(),
         {{0, 0}, {32768, 0}, {10, 10}, {0, 10}},
         false,
         {}},
        {"point y too small",
         dst.get(),
         src.get(),
         {{0, 0}, {10, 0}, {10, -32769}, {0, 10}},
         false,
         {}},
        {"texel column too large", dst8.get(), wide.get(), {}, false, {}},
        {"texel column too large (rect)", dst8.get(), wide.get(), {}, true, {32000, 0, 32769, 1}},
        {"pixel sizes differ", dst16.get(), src.get(), {}, false, {}},
        {"null destination", nullptr, src.get(), {}, false, {}},
        {"null source", dst.get(), nullptr, {}, false, {}},
    };
    for (Case& c : cases) {
        // A zero x in the second point marks a case without its own quad, which then gets the good
        // one. A case that brings its own quad must therefore give that point a nonzero x.
        if (c.quad[1].x == 0) std::memcpy(c.quad, good, sizeof good);
        // When the destination is null, the ordinary one is watched instead, so the checks below
        // always have a surface to look at.
        IDirectDrawSurface2* check = c.dst ? c.dst : dst.get();
        vxtest::FillRandom(check, 9);
        auto before = vxtest::Snapshot(check);
        RECT* sr = c.has_src_rect ? &c.src_rect : nullptr;
        const bool upper = true;
        EXPECT_EQ(BltTex(c.dst, c.quad, nullptr, c.src, sr), E_INVALIDARG) << c.name;
        EXPECT_EQ(BltTexTrans(c.dst, c.quad, nullptr, c.src, sr, 0), E_INVALIDARG) << c.name;
        EXPECT_EQ(BltTexTri(c.dst, c.quad, nullptr, c.src, sr, upper), E_INVALIDARG) << c.name;
        // Starting one point later tests points 1 to 3 here and 0 to 2 above. The out-of-range
        // points are numbers 1 and 2, so both triangles contain them.
        EXPECT_EQ(BltTexTriTrans(c.dst, c.quad + 1, nullptr, c.src, sr, !upper, 0), E_INVALIDARG)
            << c.name;
        EXPECT_EQ(vxtest::Snapshot(check), before) << c.name;
        for (IDirectDrawSurface2* s : {check, c.src ? c.src : src.get()})
            EXPECT_FALSE(vxtest::IsLocked(s)) << c.name;
    }
    EXPECT_EQ(BltTex(dst.get(), nullptr, nullptr, src.get(), nullptr), E_INVALIDARG);
    RECT rect = {0, 0, 4, 4};
    POINT centre = {2, 2};
    EXPECT_EQ(BltRotate(dst.get(), nullptr, 0.5, &centre, src.get(), nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(BltRotate(dst.get(), &rect, 0.5, nullptr, src.get(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(BltRotate(dst.get(), &rect, 0.5, &centre, nullptr, nullptr, nullptr), E_INVALIDARG);
    // Turning the corner (40000, 0) by 0.5 about (2, 2) puts its x near 35100, above 32767.
    RECT distant = {0, 0, 40000, 10};  // turned corners beyond the 16-bit range
    EXPECT_EQ(BltRotate(dst.get(), &distant, 0.5, &centre, src.get(), nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_FALSE(vxtest::IsLocked(dst.get()));
    EXPECT_FALSE(vxtest::IsLocked(src.get()));
}

TEST(BltRotate, QuarterTurnPlacesTheCorners) {
    SurfacePtr src = vxtest::CreateSurface(100, 50, Fmt::RGB32);
    SurfacePtr dst = vxtest::CreateSurface(256, 256, Fmt::RGB32);
    vxtest::FillRandom(src.get(), 4);
    RECT rect = {100, 100, 200, 150};
    POINT centre = {150, 125};
    ASSERT_EQ(BltRotate(dst.get(), &rect, kPi / 2, &centre, src.get(), nullptr, nullptr), S_OK);
    // With y pointing down, a quarter turn takes an offset (dx, dy) to (-dy, dx). The corner (100,
    // 100) is (-50, -25) from the centre, which becomes (25, -50), so texel (0, 0) lands on (175,
    // 75).
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 175, 75), vxtest::GetPixelValue(src.get(), 0, 0));
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 175, 175), vxtest::GetPixelValue(src.get(), 99, 0));
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 125, 175), vxtest::GetPixelValue(src.get(), 99, 49));

    // The whole result is BltTex on the turned quad.
    POINT quad[4] = {{175, 75}, {175, 175}, {125, 175}, {125, 75}};
    // The expected picture starts as zeros and the destination is not filled first, so this
    // comparison relies on new surfaces being zeroed.
    Shot s = Take(src.get(), 100, 50, 4),
         want = {256, 256, 4, std::vector<std::uint8_t>(256 * 256 * 4)};
    RECT whole = {0, 0, 100, 50};
    TexVertex t1[3], t2[3];
    QuadTriangles(quad, whole, t1, t2);
    ApplyTriangle(want, s, t1, {0, 0, 256, 256}, false, 0);
    ApplyTriangle(want, s, t2, {0, 0, 256, 256}, false, 0);
    EXPECT_EQ(Take(dst.get(), 256, 256, 4).bytes, want.bytes);
}

TEST(BltRotate, KeyedWhenTheSourceHasAKey) {
    for (Fmt f : kFormats) {
        const int bpp = vxtest::BytesPerPixel(f);
        SurfacePtr src = vxtest::CreateSurface(8, 8, f);
        SurfacePtr dst = vxtest::CreateSurface(12, 12, f);
        // Both values fit in one byte, so the same pattern works in every format. The key value
        // lies on the diagonals where x + y is a multiple of 3, which makes 21 of the 64 pixels.
        const DWORD lo = 0x11, hi = 0x22;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                vxtest::SetPixelValue(src.get(), x, y, (x + y) % 3 ? lo : hi);
        RECT rect = {1, 1, 9, 9};
        POINT centre = {5, 5};
        // The unkeyed pass must come first: the key stays on the source once set, and nothing here
        // removes it.
        for (bool has_key : {false, true}) {
            if (has_key) {
                vxtest::SetSourceColorKey(src.get(), hi);
            }
            vxtest::FillRandom(dst.get(), 8);
            // The expected picture takes the destination's present content as its background, so
            // it has to be computed after the refill and before the real call.
            const Shot want = ExpectedRotate(dst.get(), 12, 12, src.get(), 8, 8, bpp, rect, centre,
                                             0.3, has_key, hi);
            ASSERT_EQ(BltRotate(dst.get(), &rect, 0.3, &centre, src.get(), nullptr, nullptr), S_OK);
            EXPECT_EQ(Take(dst.get(), 12, 12, bpp).bytes, want.bytes)
                << vxtest::FormatName(f) << " key " << has_key;
        }
    }
}

}  // namespace
