// Textured blits on surfaces only the software platform makes: of 4 and 15 bits per
// pixel, over caller-owned memory with guard bytes around it, and with a colour-space
// source key whose low and high values differ (DirectDraw's IDirectDraw2 makes none of
// these).
#include <gtest/gtest.h>

#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/test_surfaces.h"
#include "texture/tex_model.h"
#include "texture/tex_surface_shot.h"

namespace {

using texmodel::Model;
using texmodel::ModelResult;
using texmodel::Px;
using texshot::ApplyTriangle;
using texshot::ExpectedRotate;
using texshot::QuadTriangles;
using texshot::Shot;
using texshot::Take;
using vellix2::TexClip;
using vellix2::TexVertex;
using vxtest::Fmt;
using vxtest::SurfacePtr;

const Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

TEST(BltTex, NoRoutineForFourBitsPerPixel) {
    POINT quad[4] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    // Nothing drawn, success, whatever the source.
    for (DWORD src_bits : {4u, 32u}) {
        SurfacePtr dst = vxtest::CreateSurfaceWithMasks(8, 8, 4, 0, 0, 0);
        SurfacePtr src = src_bits == 4 ? vxtest::CreateSurfaceWithMasks(8, 8, 4, 0, 0, 0)
                                       : vxtest::CreateSurface(8, 8, Fmt::RGB32);
        vxtest::FillRandom(dst.get(), 3);
        vxtest::FillRandom(src.get(), 4);
        auto before = vxtest::Snapshot(dst.get());
        EXPECT_EQ(BltTex(dst.get(), quad, nullptr, src.get(), nullptr), S_OK);
        EXPECT_EQ(BltTexTri(dst.get(), quad, nullptr, src.get(), nullptr, true), S_OK);
        EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
    }
}

// At 15 bits the triangle blits count (15 + 1) / 8 = 2 bytes a pixel, as stored, and
// draw; the quad blits count 15 / 8 = 1, which would step over half pixels, and refuse.
TEST(BltTex, FifteenBitsPerPixelTrianglesDrawQuadsAreRefused) {
    POINT quad[4] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    SurfacePtr src = vxtest::CreateSurfaceWithMasks(6, 6, 15, 0x7C00, 0x03E0, 0x001F);
    SurfacePtr dst = vxtest::CreateSurfaceWithMasks(8, 8, 15, 0x7C00, 0x03E0, 0x001F);
    vxtest::FillRandom(src.get(), 5);
    vxtest::FillRandom(dst.get(), 6);
    Shot texels = Take(src.get(), 6, 6, 2), want = Take(dst.get(), 8, 8, 2);
    RECT whole = {0, 0, 6, 6};
    TexVertex t1[3], t2[3];
    QuadTriangles(quad, whole, t1, t2);
    ApplyTriangle(want, texels, t2, {0, 0, 8, 8}, false, 0);
    EXPECT_EQ(BltTexTri(dst.get(), quad, nullptr, src.get(), nullptr, true), S_OK);
    EXPECT_EQ(Take(dst.get(), 8, 8, 2).bytes, want.bytes);

    const std::vector<std::uint8_t> before = vxtest::Snapshot(dst.get());
    EXPECT_EQ(BltTex(dst.get(), quad, nullptr, src.get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(BltTexTrans(dst.get(), quad, nullptr, src.get(), nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
    EXPECT_FALSE(vxtest::IsLocked(dst.get()));
    EXPECT_FALSE(vxtest::IsLocked(src.get()));
}

// A surface over caller-owned memory inside a larger buffer: guard bytes before the first
// and after the last byte of the surface.
struct GuardedSurface {
    static constexpr int kGuard = 256;
    int w, h, bpp, pitch;
    std::vector<std::uint8_t> buf;
    SurfacePtr surface;
    GuardedSurface(int w_, int h_, Fmt f, int pitch_, std::uint32_t seed)
        : w(w_), h(h_), bpp(vxtest::BytesPerPixel(f)), pitch(pitch_) {
        buf.resize(2 * kGuard + std::size_t(pitch) * (h - 1) + std::size_t(w) * bpp);
        vxtest::Rng rng(seed);
        for (auto& b : buf) b = rng.Byte();
        // RGB at every depth, never palettised.
        const vxsurf::FormatInfo& i = vxsurf::Info(f);
        EXPECT_EQ(vxsurf::MakeSurfaceOver(base(), w, h, pitch,
                                          vxsurf::RgbPixelFormat(i.bits, i.r, i.g, i.b), &surface),
                  S_OK);
    }
    std::uint8_t* base() { return buf.data() + kGuard; }
};

TEST(BltTex, CallerMemoryOutsideTheSurfaceStaysUntouched) {
    // Wild quads and clip rectangles over surfaces with odd pitches: the result equals the
    // model cut to the surface, and no byte of the buffer outside it changes; at 2 and 4
    // bytes a pitch that is not a whole number of pixels is refused.
    vxtest::Rng rng(21);
    auto in = [&rng](int lo, int hi) {
        return lo + int(std::int64_t(rng.Next()) % (std::int64_t(hi) - lo + 1));
    };
    for (Fmt f : {Fmt::P8, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32}) {
        const int bpp = vxtest::BytesPerPixel(f);
        for (int iter = 0; iter < 60; ++iter) {
            const int dw = 23, dh = 17, sw = 11, sh = 9;
            GuardedSurface dst(dw, dh, f, dw * bpp + in(0, 7), unsigned(iter));
            GuardedSurface src(sw, sh, f, sw * bpp + in(0, 7), unsigned(iter) + 99);
            ASSERT_TRUE(dst.surface && src.surface);
            std::vector<std::uint8_t> want = dst.buf;
            POINT q[4];
            const int reach = iter % 2 ? 32767 : 40;
            for (POINT& p : q) p = {in(-reach - 1, reach), in(-reach - 1, reach)};
            RECT clip = {in(-50, 30), in(-50, 30), in(-10, 60), in(-10, 60)};
            RECT* cp = iter % 3 ? &clip : nullptr;
            TexClip tc = {0, 0, dw, dh};
            if (cp) {
                tc = {std::max<int>(clip.left, 0), std::max<int>(clip.top, 0),
                      std::min<int>(clip.right, dw), std::min<int>(clip.bottom, dh)};
                if (tc.left >= tc.right || tc.top >= tc.bottom) tc = {0, 0, 0, 0};
            }
            RECT whole = {0, 0, sw, sh};
            TexVertex tris[2][3];
            QuadTriangles(q, whole, tris[0], tris[1]);
            for (auto& tri : tris) {
                ModelResult m = Model(tri, tc);
                for (const Px& p : m.pixels) {
                    std::uint8_t* d = want.data() + GuardedSurface::kGuard +
                                      std::ptrdiff_t(p.y) * dst.pitch + std::ptrdiff_t(p.x) * bpp;
                    std::memcpy(d, src.base() + std::ptrdiff_t(p.v) * src.pitch + p.u * bpp, bpp);
                }
            }
            // At 2 and 4 bytes a pitch of part pixels would step rows into the padding.
            const bool whole_pixel_rows =
                (bpp != 2 && bpp != 4) || (dst.pitch % bpp == 0 && src.pitch % bpp == 0);
            if (!whole_pixel_rows) want = dst.buf;
            ASSERT_EQ(BltTex(dst.surface.get(), q, cp, src.surface.get(), nullptr),
                      whole_pixel_rows ? S_OK : E_INVALIDARG);
            ASSERT_EQ(dst.buf, want) << vxtest::FormatName(f) << " iter " << iter;
        }
    }
}

TEST(BltRotate, KeyedOnTheHighValueWhenTheSourceHasAKey) {
    for (Fmt f : kFormats) {
        const int bpp = vxtest::BytesPerPixel(f);
        SurfacePtr src = vxtest::CreateSurface(8, 8, f);
        SurfacePtr dst = vxtest::CreateSurface(12, 12, f);
        const DWORD lo = 0x11, hi = 0x22;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                vxtest::SetPixelValue(src.get(), x, y, (x + y) % 3 ? lo : hi);
        RECT rect = {1, 1, 9, 9};
        POINT centre = {5, 5};
        for (bool has_key : {false, true}) {
            if (has_key) {
                // A key covering both values: the blit takes its high value alone.
                DDCOLORKEY ck = {lo, hi};
                ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &ck), S_OK);
            }
            vxtest::FillRandom(dst.get(), 8);
            const Shot want = ExpectedRotate(dst.get(), 12, 12, src.get(), 8, 8, bpp, rect, centre,
                                             0.3, has_key, hi);
            ASSERT_EQ(BltRotate(dst.get(), &rect, 0.3, &centre, src.get(), nullptr, nullptr), S_OK);
            EXPECT_EQ(Take(dst.get(), 12, 12, bpp).bytes, want.bytes)
                << vxtest::FormatName(f) << " key " << has_key;
        }
    }
}

}  // namespace
