// Textured quad, triangle and rotated blits on surfaces: the worked examples written
// out, random requests against the rasteriser model, the refused requests, and surfaces
// over caller-owned memory with guard bytes around them.
#include <gtest/gtest.h>

#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "support/test_surfaces.h"
#include "tex_model.h"

namespace {

using texmodel::Model;
using texmodel::ModelResult;
using texmodel::Px;
using vellix2::TexClip;
using vellix2::TexVertex;
using vxtest::Fmt;
using vxtest::SurfacePtr;

const double kPi = 3.14159265358979323846;

// Packed pixels of a surface (rows of width × bpp bytes).
struct Shot {
    int w, h, bpp;
    std::vector<std::uint8_t> bytes;
    std::uint32_t get(int x, int y) const {
        std::uint32_t v = 0;
        std::memcpy(&v, &bytes[(std::size_t(y) * w + x) * bpp], bpp);
        return v;
    }
    void set(int x, int y, std::uint32_t v) {
        std::memcpy(&bytes[(std::size_t(y) * w + x) * bpp], &v, bpp);
    }
};

Shot Take(IDirectDrawSurface2* s, int w, int h, int bpp) {
    return {w, h, bpp, vxtest::Snapshot(s)};
}

// Applies one triangle of the model to `dst`, reading texels from `src` (which may be
// `dst` itself: then texels drawn earlier in the triangle are read in their new value).
void ApplyTriangle(Shot& dst, const Shot& src, const TexVertex tri[3], const TexClip& clip,
                   bool keyed, std::uint32_t key) {
    ModelResult m = Model(tri, clip);
    for (const Px& p : m.pixels) {
        std::uint32_t w;
        if (texmodel::TransferTexel(dst.bpp, keyed, src.get(p.u, p.v), key, &w))
            dst.set(p.x, p.y, w);
    }
}

// The two triangles of a quad with the texel corners of source rectangle r.
void QuadTriangles(const POINT q[4], const RECT& r, TexVertex t1[3], TexVertex t2[3]) {
    const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1;
    t1[0] = {q[0].x, q[0].y, L, T};
    t1[1] = {q[2].x, q[2].y, R, B};
    t1[2] = {q[3].x, q[3].y, L, B};
    t2[0] = {q[0].x, q[0].y, L, T};
    t2[1] = {q[1].x, q[1].y, R, T};
    t2[2] = {q[2].x, q[2].y, R, B};
}

const Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

TEST(BltTex, QuadOfAFourByFourSourceCoversTwentyFivePixels) {
    // Destination columns 0..4 take source columns 0, 1, 2, 2, 3; rows likewise.
    const int map[5] = {0, 1, 2, 2, 3};
    for (Fmt f : kFormats) {
        const int bpp = vxtest::BytesPerPixel(f);
        SurfacePtr src = vxtest::CreateSurface(4, 4, f);
        SurfacePtr dst = vxtest::CreateSurface(8, 7, f);
        vxtest::FillRandom(src.get(), 1);
        vxtest::FillRandom(dst.get(), 2);
        Shot s = Take(src.get(), 4, 4, bpp), want = Take(dst.get(), 8, 7, bpp);
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 4; ++x) want.set(x, y, s.get(map[x], map[y]));
        POINT quad[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        EXPECT_EQ(BltTex(dst.get(), quad, nullptr, src.get(), nullptr), S_OK);
        EXPECT_EQ(Take(dst.get(), 8, 7, bpp).bytes, want.bytes) << vxtest::FormatName(f);

        // BltRotate at angle 0 draws the same quad.
        vxtest::FillRandom(dst.get(), 2);
        RECT rect = {0, 0, 4, 4};
        POINT centre = {2, 2};
        EXPECT_EQ(BltRotate(dst.get(), &rect, 0.0, &centre, src.get(), nullptr, nullptr), S_OK);
        EXPECT_EQ(Take(dst.get(), 8, 7, bpp).bytes, want.bytes) << vxtest::FormatName(f);
        EXPECT_FALSE(vxtest::IsLocked(src.get()));
        EXPECT_FALSE(vxtest::IsLocked(dst.get()));
    }
}

enum class Op { Tex, TexTrans, TriUpper, TriLower, TriTrans };

TEST(BltTex, RandomRequestsMatchTheModel) {
    vxtest::Rng rng(7);
    auto in = [&rng](int lo, int hi) { return lo + int(rng.Next() % unsigned(hi - lo + 1)); };
    const int dw = 37, dh = 29, sw = 19, sh = 15;
    for (Fmt f : kFormats) {
        const int bpp = vxtest::BytesPerPixel(f);
        SurfacePtr src = vxtest::CreateSurface(sw, sh, f);
        SurfacePtr dst = vxtest::CreateSurface(dw, dh, f);
        for (int iter = 0; iter < 150; ++iter) {
            const Op op = Op(iter % 5);
            const bool same = iter % 7 == 3;  // destination is the source
            IDirectDrawSurface2* s = same ? dst.get() : src.get();
            const int w = same ? dw : sw, h = same ? dh : sh;
            // Few distinct byte values, so keys match often.
            vxtest::FillRandom(src.get(), unsigned(iter));
            vxtest::FillRandom(dst.get(), unsigned(iter) + 1000);
            Shot want = Take(dst.get(), dw, dh, bpp);
            Shot texels = Take(s, w, h, bpp);
            const std::uint32_t key = texels.get(in(0, w - 1), in(0, h - 1));

            RECT srect = {in(0, w - 1), in(0, h - 1), 0, 0};
            srect.right = in(srect.left + 1, w);
            srect.bottom = in(srect.top + 1, h);
            const bool whole_src = iter % 4 == 0;
            if (whole_src) srect = {0, 0, w, h};
            RECT clip = {in(-10, 20), in(-10, 15), 0, 0};
            clip.right = in(clip.left, dw + 10);  // may reach past the destination
            clip.bottom = in(clip.top, dh + 10);
            const bool whole_clip = iter % 3 == 0;
            TexClip tc = {std::max<int>(clip.left, 0), std::max<int>(clip.top, 0),
                          std::min<int>(clip.right, dw), std::min<int>(clip.bottom, dh)};
            if (whole_clip) tc = {0, 0, dw, dh};

            POINT q[4];
            for (POINT& p : q) p = {in(-15, dw + 15), in(-15, dh + 15)};
            const bool keyed = op == Op::TexTrans || op == Op::TriTrans;
            TexVertex t1[3], t2[3];
            QuadTriangles(q, srect, t1, t2);
            HRESULT hr;
            RECT* cp = whole_clip ? nullptr : &clip;
            RECT* sp = whole_src ? nullptr : &srect;
            if (op == Op::Tex || op == Op::TexTrans) {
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

// A surface of an unusual bit count, or null where the platform makes none (DirectDraw
// itself refuses 4- and 15-bit RGB surfaces; the software platform makes them).
SurfacePtr TrySurface(int w, int h, DWORD bits, DWORD r, DWORD g, DWORD b) {
    try {
        return vxtest::CreateSurfaceWithMasks(w, h, bits, r, g, b);
    } catch (const std::exception&) {
        return nullptr;
    }
}

TEST(BltTex, NoRoutineForFourBitsPerPixel) {
    POINT quad[4] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    // Nothing drawn, success, whatever the source.
    for (DWORD src_bits : {4u, 32u}) {
        SurfacePtr dst = TrySurface(8, 8, 4, 0, 0, 0);
        SurfacePtr src =
            src_bits == 4 ? TrySurface(8, 8, 4, 0, 0, 0) : vxtest::CreateSurface(8, 8, Fmt::RGB32);
        if (!dst || !src) GTEST_SKIP() << "no 4-bit surfaces on this platform";
        vxtest::FillRandom(dst.get(), 3);
        vxtest::FillRandom(src.get(), 4);
        auto before = vxtest::Snapshot(dst.get());
        EXPECT_EQ(BltTex(dst.get(), quad, nullptr, src.get(), nullptr), S_OK);
        EXPECT_EQ(BltTexTri(dst.get(), quad, nullptr, src.get(), nullptr, true), S_OK);
        EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
    }
}

TEST(BltTex, FifteenBitsPerPixelCountOneByteForQuadsAndTwoForTriangles) {
    POINT quad[4] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    SurfacePtr src = TrySurface(6, 6, 15, 0x7C00, 0x03E0, 0x001F);
    SurfacePtr dst = TrySurface(8, 8, 15, 0x7C00, 0x03E0, 0x001F);
    if (!dst || !src) GTEST_SKIP() << "no 15-bit surfaces on this platform";
    vxtest::FillRandom(src.get(), 5);
    vxtest::FillRandom(dst.get(), 6);
    Shot texels = Take(src.get(), 6, 6, 2), want = Take(dst.get(), 8, 8, 2);
    RECT whole = {0, 0, 6, 6};
    TexVertex t1[3], t2[3];
    QuadTriangles(quad, whole, t1, t2);
    ApplyTriangle(want, texels, t2, {0, 0, 8, 8}, false, 0);
    EXPECT_EQ(BltTexTri(dst.get(), quad, nullptr, src.get(), nullptr, true), S_OK);
    EXPECT_EQ(Take(dst.get(), 8, 8, 2).bytes, want.bytes);

    // The quad blits take 1 byte per pixel: each row's first bytes (rows of 12 and 16 bytes).
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    ASSERT_EQ(src->GetSurfaceDesc(&d), S_OK);
    ASSERT_EQ(d.lPitch, 12);
    ASSERT_EQ(dst->GetSurfaceDesc(&d), S_OK);
    ASSERT_EQ(d.lPitch, 16);
    Shot sbytes = {12, 6, 1, vxtest::Snapshot(src.get())};
    Shot dbytes = {16, 8, 1, vxtest::Snapshot(dst.get())};
    ApplyTriangle(dbytes, sbytes, t1, {0, 0, 8, 8}, false, 0);
    ApplyTriangle(dbytes, sbytes, t2, {0, 0, 8, 8}, false, 0);
    EXPECT_EQ(BltTex(dst.get(), quad, nullptr, src.get(), nullptr), S_OK);
    EXPECT_EQ(vxtest::Snapshot(dst.get()), dbytes.bytes);
}

TEST(BltTex, RefusedRequestsDrawNothingAndUnlock) {
    SurfacePtr src = vxtest::CreateSurface(16, 12, Fmt::RGB32);
    SurfacePtr dst = vxtest::CreateSurface(20, 20, Fmt::RGB32);
    SurfacePtr dst16 = vxtest::CreateSurface(20, 20, Fmt::RGB565);
    SurfacePtr wide = vxtest::CreateSurface(40000, 1, Fmt::P8);
    SurfacePtr dst8 = vxtest::CreateSurface(20, 20, Fmt::P8);
    vxtest::FillRandom(src.get(), 1);
    POINT good[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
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
        if (c.quad[1].x == 0) std::memcpy(c.quad, good, sizeof good);
        IDirectDrawSurface2* check = c.dst ? c.dst : dst.get();
        vxtest::FillRandom(check, 9);
        auto before = vxtest::Snapshot(check);
        RECT* sr = c.has_src_rect ? &c.src_rect : nullptr;
        const bool upper = true;
        EXPECT_EQ(BltTex(c.dst, c.quad, nullptr, c.src, sr), E_INVALIDARG) << c.name;
        EXPECT_EQ(BltTexTrans(c.dst, c.quad, nullptr, c.src, sr, 0), E_INVALIDARG) << c.name;
        EXPECT_EQ(BltTexTri(c.dst, c.quad, nullptr, c.src, sr, upper), E_INVALIDARG) << c.name;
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
    RECT distant = {0, 0, 40000, 10};  // turned corners beyond the 16-bit range
    EXPECT_EQ(BltRotate(dst.get(), &distant, 0.5, &centre, src.get(), nullptr, nullptr),
              E_INVALIDARG);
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
        DDSURFACEDESC d = {};
        d.dwSize = sizeof d;
        d.dwFlags =
            DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_PITCH;
        d.dwWidth = DWORD(w);
        d.dwHeight = DWORD(h);
        d.lPitch = pitch;
        d.lpSurface = base();
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = DDPF_RGB;
        d.ddpfPixelFormat.dwRGBBitCount = DWORD(vxtest::BitCount(f));
        vxtest::Masks(f, &d.ddpfPixelFormat.dwRBitMask, &d.ddpfPixelFormat.dwGBitMask,
                      &d.ddpfPixelFormat.dwBBitMask);
        IDirectDrawSurface* s1 = nullptr;
        vxtest::TestDirectDraw()->CreateSurface(&d, &s1, nullptr);
        IDirectDrawSurface2* s2 = nullptr;
        if (s1) {
            s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
            s1->Release();
        }
        surface.reset(s2);
    }
    std::uint8_t* base() { return buf.data() + kGuard; }
};

TEST(BltTex, CallerMemoryOutsideTheSurfaceStaysUntouched) {
    // Wild quads and clip rectangles over surfaces with odd pitches: the result equals the
    // model cut to the surface (rows after the first stepped by the pitch rounded down to
    // whole pixels for 2 and 4 bytes), and no byte of the buffer outside it changes.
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
#if defined(_WIN32)
            // DirectDraw 2 surfaces do not take caller memory (later interfaces do).
            if (!dst.surface || !src.surface) GTEST_SKIP() << "no caller-memory surfaces";
#endif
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
            const std::ptrdiff_t step = (bpp == 2 || bpp == 4) ? dst.pitch / bpp * bpp : dst.pitch;
            for (auto& tri : tris) {
                ModelResult m = Model(tri, tc);
                for (const Px& p : m.pixels) {
                    std::uint8_t* d = want.data() + GuardedSurface::kGuard +
                                      std::ptrdiff_t(m.first_row) * dst.pitch +
                                      (p.y - m.first_row) * step + std::ptrdiff_t(p.x) * bpp;
                    std::memcpy(d, src.base() + std::ptrdiff_t(p.v) * src.pitch + p.u * bpp, bpp);
                }
            }
            ASSERT_EQ(BltTex(dst.surface.get(), q, cp, src.surface.get(), nullptr), S_OK);
            ASSERT_EQ(dst.buf, want) << vxtest::FormatName(f) << " iter " << iter;
        }
    }
}

TEST(BltRotate, QuarterTurnPlacesTheCorners) {
    SurfacePtr src = vxtest::CreateSurface(100, 50, Fmt::RGB32);
    SurfacePtr dst = vxtest::CreateSurface(256, 256, Fmt::RGB32);
    vxtest::FillRandom(src.get(), 4);
    RECT rect = {100, 100, 200, 150};
    POINT centre = {150, 125};
    ASSERT_EQ(BltRotate(dst.get(), &rect, kPi / 2, &centre, src.get(), nullptr, nullptr), S_OK);
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 175, 75), vxtest::GetPixelValue(src.get(), 0, 0));
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 175, 175), vxtest::GetPixelValue(src.get(), 99, 0));
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 125, 175), vxtest::GetPixelValue(src.get(), 99, 49));

    // The whole result is BltTex on the turned quad.
    POINT quad[4] = {{175, 75}, {175, 175}, {125, 175}, {125, 75}};
    Shot s = Take(src.get(), 100, 50, 4),
         want = {256, 256, 4, std::vector<std::uint8_t>(256 * 256 * 4)};
    RECT whole = {0, 0, 100, 50};
    TexVertex t1[3], t2[3];
    QuadTriangles(quad, whole, t1, t2);
    ApplyTriangle(want, s, t1, {0, 0, 256, 256}, false, 0);
    ApplyTriangle(want, s, t2, {0, 0, 256, 256}, false, 0);
    EXPECT_EQ(Take(dst.get(), 256, 256, 4).bytes, want.bytes);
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
                DDCOLORKEY ck = {lo, hi};
                ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &ck), S_OK);
            }
            // The key as the platform keeps it (DirectDraw itself may keep one value).
            DDCOLORKEY kept = {};
            src->GetColorKey(DDCKEY_SRCBLT, &kept);
            const DWORD key = kept.dwColorSpaceHighValue;
#if !defined(_WIN32)
            if (has_key) {
                ASSERT_EQ(kept.dwColorSpaceHighValue, hi);
            }
#endif
            vxtest::FillRandom(dst.get(), 8);
            Shot want = Take(dst.get(), 12, 12, bpp), s = Take(src.get(), 8, 8, bpp);
            POINT quad[4];
            BuildScaledRotatedVertexList(rect, centre, 0.3, 1.0, quad);
            RECT whole = {0, 0, 8, 8};
            TexVertex t1[3], t2[3];
            QuadTriangles(quad, whole, t1, t2);
            ApplyTriangle(want, s, t1, {0, 0, 12, 12}, has_key, key);
            ApplyTriangle(want, s, t2, {0, 0, 12, 12}, has_key, key);
            ASSERT_EQ(BltRotate(dst.get(), &rect, 0.3, &centre, src.get(), nullptr, nullptr), S_OK);
            EXPECT_EQ(Take(dst.get(), 12, 12, bpp).bytes, want.bytes)
                << vxtest::FormatName(f) << " key " << has_key;
        }
    }
}

}  // namespace
