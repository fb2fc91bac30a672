// BltAlphaPlaneRotate2 and BltAlphaPlaneRotate. On 8-bit surfaces with alpha 0 or 255 a
// pixel either takes the source or keeps the destination, so the turned plane's shape can
// be read off the destination exactly.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/test_surfaces.h"

using vxtest::CreateSurface;
using vxtest::Fmt;
using vxtest::GetPixelValue;
using vxtest::SetPixelValue;

namespace {

constexpr DWORD kBackground = 1;

// Source pixel (u, v) holds 10 + u + 7 * v (below 256 for the sizes used here).
DWORD SourceValue(int u, int v) {
    return static_cast<DWORD>(10 + u + 7 * v);
}

vxtest::SurfacePtr Source(int w, int h) {
    auto s = CreateSurface(w, h, Fmt::P8);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) SetPixelValue(s.get(), u, v, SourceValue(u, v) & 0xFF);
    return s;
}

vxtest::SurfacePtr Dest(int w, int h) {
    auto s = CreateSurface(w, h, Fmt::P8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixelValue(s.get(), x, y, kBackground);
    return s;
}

// A checkered alpha plane of 255 and 0: (u + 2 * v) % 3 != 0 lets the source through.
bool Opaque(int u, int v) {
    return (u + 2 * v) % 3 != 0;
}
vxtest::SurfacePtr Plane(int w, int h) {
    auto s = CreateSurface(w, h, Fmt::P8);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) SetPixelValue(s.get(), u, v, Opaque(u, v) ? 255 : 0);
    return s;
}

// A 4 x 4 texture drawn onto the unturned 4 x 4 rectangle covers columns and rows 0 to 4
// and samples texels 0, 1, 2, 2, 3.
const int kTexel[5] = {0, 1, 2, 2, 3};

// Expected destination: pixel (dx + u, dy + v) for u, v < `n` takes source pixel
// (sx + u, sy + v) where the texel (ax + kTexel[u], ay + kTexel[v]) is opaque.
void ExpectPlaced(IDirectDrawSurface2* dest, int dw, int dh, int dx, int dy, int sx, int sy, int nu,
                  int nv, int ax, int ay, const RECT* clip = nullptr) {
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            const int u = x - dx, v = y - dy;
            DWORD want = kBackground;
            const bool clipped =
                clip && (x < clip->left || x >= clip->right || y < clip->top || y >= clip->bottom);
            if (!clipped && u >= 0 && u < nu && v >= 0 && v < nv &&
                Opaque(ax + kTexel[u], ay + kTexel[v]))
                want = SourceValue(sx + u, sy + v);
            ASSERT_EQ(GetPixelValue(dest, x, y), want) << x << "," << y;
        }
}

TEST(BltAlphaPlaneRotate2, AngleZeroMapsThePlaneOntoTheRectangle) {
    auto dest = Dest(12, 12);
    auto src = Source(7, 6);
    auto alpha = Plane(4, 4);
    CSurfaceWrapper w(dest.get());
    RECT rect = {2, 3, 6, 7};
    POINT centre = {40, -9};  // any centre: angle 0 moves nothing
    ASSERT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.0, &centre, src.get(), alpha.get(), nullptr), S_OK);
    // Source columns 5 and 6 and row 5 lie outside the quad: weight 0.
    ExpectPlaced(dest.get(), 12, 12, 2, 3, 0, 0, 5, 5, 0, 0);
    EXPECT_FALSE(vxtest::IsLocked(src.get()));
    EXPECT_FALSE(vxtest::IsLocked(alpha.get()));
}

TEST(BltAlphaPlaneRotate2, ClipRectangleBoundsTheDrawing) {
    auto dest = Dest(12, 12);
    auto src = Source(7, 6);
    auto alpha = Plane(4, 4);
    CSurfaceWrapper w(dest.get());
    RECT rect = {2, 3, 6, 7}, clip = {0, 0, 4, 6};
    POINT centre = {0, 0};
    ASSERT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.0, &centre, src.get(), alpha.get(), &clip), S_OK);
    ExpectPlaced(dest.get(), 12, 12, 2, 3, 0, 0, 5, 5, 0, 0, &clip);
}

// Turned by a quarter of a circle (clockwise on screen) the box of (100, 100, 200, 150)
// about (150, 125) is (125, 75)-(175, 175); by an eighth, (97, 72)-(203, 178). The source
// lands at the box's top-left and comes through only inside the turned rectangle.
TEST(BltAlphaPlaneRotate2, TurnedPlaneShapesTheSource) {
    const double pi = std::acos(-1.0);
    struct Case {
        double angle;
        int left, top;
        std::vector<POINT> inside, outside;  // destination points
    } cases[] = {
        {pi / 2, 125, 75, {{150, 125}, {130, 80}, {170, 170}}, {{124, 100}, {176, 100}}},
        {pi / 4,
         97,
         72,
         {{150, 125}, {150, 100}, {132, 80}, {168, 170}},
         {{100, 75}, {200, 75}, {100, 175}, {198, 172}, {150, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto dest = Dest(240, 220);
        auto src = Source(110, 110);
        auto alpha = CreateSurface(100, 50, Fmt::P8);
        for (int v = 0; v < 50; ++v)
            for (int u = 0; u < 100; ++u) SetPixelValue(alpha.get(), u, v, 255);
        CSurfaceWrapper w(dest.get());
        RECT rect = {100, 100, 200, 150};
        POINT centre = {150, 125};
        ASSERT_EQ(w.BltAlphaPlaneRotate2(&rect, c.angle, &centre, src.get(), alpha.get(), nullptr),
                  S_OK);
        for (const POINT& p : c.inside)
            EXPECT_EQ(GetPixelValue(dest.get(), p.x, p.y),
                      SourceValue(p.x - c.left, p.y - c.top) & 0xFF)
                << p.x << "," << p.y;
        for (const POINT& p : c.outside)
            EXPECT_EQ(GetPixelValue(dest.get(), p.x, p.y), kBackground) << p.x << "," << p.y;
        // About the turned rectangle's area (100 x 50) takes the source.
        int changed = 0;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 240; ++x) changed += GetPixelValue(dest.get(), x, y) != kBackground;
        EXPECT_GT(changed, 4700);
        EXPECT_LT(changed, 5500);
    }
}

TEST(BltAlphaPlaneRotate2, RefusesMissingArguments) {
    auto dest = Dest(8, 8);
    auto src = Source(4, 4);
    auto alpha = Plane(4, 4);
    CSurfaceWrapper w(dest.get());
    RECT rect = {0, 0, 4, 4};
    POINT centre = {2, 2};
    EXPECT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.3, &centre, nullptr, alpha.get(), nullptr),
              E_INVALIDARG);
    EXPECT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.3, &centre, src.get(), nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(w.BltAlphaPlaneRotate2(nullptr, 0.3, &centre, src.get(), alpha.get(), nullptr),
              E_INVALIDARG);
    EXPECT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.3, nullptr, src.get(), alpha.get(), nullptr),
              E_INVALIDARG);
    EXPECT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.3, &centre, nullptr, nullptr, alpha.get(), nullptr, nullptr),
        E_INVALIDARG);
    EXPECT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.3, &centre, src.get(), nullptr, nullptr, nullptr, nullptr),
        E_INVALIDARG);
    ExpectPlaced(dest.get(), 8, 8, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Direct-colour surfaces blend with the weights of the turned plane: 5-6-5 at alpha 255
// moves each field by floor((s - d) * 254 / 256).
TEST(BltAlphaPlaneRotate2, BlendsDirectColourSurfaces) {
    auto dest = CreateSurface(8, 8, Fmt::RGB565);
    auto src = CreateSurface(6, 6, Fmt::RGB565);
    auto alpha = Plane(4, 4);
    for (int v = 0; v < 6; ++v)
        for (int u = 0; u < 6; ++u) SetPixelValue(src.get(), u, v, 0xFFFF);
    CSurfaceWrapper w(dest.get());
    RECT rect = {1, 1, 5, 5};
    POINT centre = {0, 0};
    ASSERT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.0, &centre, src.get(), alpha.get(), nullptr), S_OK);
    const DWORD full = (30u << 11) | (62u << 5) | 30u;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int u = x - 1, v = y - 1;
            const bool through = u >= 0 && u < 5 && v >= 0 && v < 5 && Opaque(kTexel[u], kTexel[v]);
            EXPECT_EQ(GetPixelValue(dest.get(), x, y), through ? full : 0u) << x << "," << y;
        }
}

TEST(BltAlphaPlaneRotate, WithoutPartsItIsBltAlphaPlaneRotate2) {
    auto src = Source(40, 40);
    auto alpha = Plane(30, 20);
    RECT rect = {10, 12, 40, 32};
    POINT centre = {22, 20};
    RECT clip = {5, 5, 45, 40};
    for (double angle : {0.0, 0.4, -1.1, 2.5}) {
        auto a = Dest(60, 60), b = Dest(60, 60);
        CSurfaceWrapper wa(a.get()), wb(b.get());
        ASSERT_EQ(wa.BltAlphaPlaneRotate2(&rect, angle, &centre, src.get(), alpha.get(), &clip),
                  S_OK);
        ASSERT_EQ(wb.BltAlphaPlaneRotate(&rect, angle, &centre, src.get(), nullptr, alpha.get(),
                                         nullptr, &clip),
                  S_OK);
        EXPECT_EQ(vxtest::Snapshot(a.get()), vxtest::Snapshot(b.get())) << angle;
    }
}

TEST(BltAlphaPlaneRotate, DrawsOnlyTheSourceRectangle) {
    auto dest = Dest(12, 12);
    auto src = Source(7, 6);
    auto alpha = Plane(4, 4);
    CSurfaceWrapper w(dest.get());
    RECT rect = {2, 3, 6, 7}, part = {1, 1, 4, 3};
    POINT centre = {0, 0};
    ASSERT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), &part, alpha.get(), nullptr, nullptr),
        S_OK);
    // Source pixel (1 + u, 1 + v) lands at (2 + u, 3 + v) with the turned plane's (u, v).
    ExpectPlaced(dest.get(), 12, 12, 2, 3, 1, 1, 3, 2, 0, 0);
}

TEST(BltAlphaPlaneRotate, TurnsOnlyTheAlphaRectangle) {
    auto dest = Dest(12, 12);
    auto src = Source(7, 6);
    auto alpha = Plane(9, 8);
    CSurfaceWrapper w(dest.get());
    RECT rect = {2, 3, 6, 7}, part = {4, 3, 8, 7}, clip = {0, 0, 5, 12};
    POINT centre = {0, 0};
    ASSERT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), nullptr, alpha.get(), &part, &clip),
        S_OK);
    ExpectPlaced(dest.get(), 12, 12, 2, 3, 0, 0, 5, 5, 4, 3, &clip);
}

TEST(BltAlphaPlaneRotate, RefusesOrSkipsBadParts) {
    auto dest = Dest(12, 12);
    auto src = Source(7, 6);
    auto alpha = Plane(4, 4);
    CSurfaceWrapper w(dest.get());
    RECT rect = {2, 3, 6, 7};
    POINT centre = {0, 0};
    for (RECT bad : {RECT{-1, 0, 4, 4}, RECT{0, 0, 5, 4}, RECT{2, 2, 2, 4}, RECT{3, 0, 1, 4}}) {
        EXPECT_EQ(w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), nullptr, alpha.get(), &bad,
                                        nullptr),
                  E_INVALIDARG);
    }
    RECT off = {7, 0, 9, 2};  // wholly right of the source: nothing to draw
    EXPECT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), &off, alpha.get(), nullptr, nullptr),
        S_OK);
    RECT away = {20, 20, 30, 30};
    EXPECT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), nullptr, alpha.get(), nullptr, &away),
        S_OK);
    ExpectPlaced(dest.get(), 12, 12, 0, 0, 0, 0, 0, 0, 0, 0);
    // A source rectangle reaching past the source is clamped: (-2, -2) starts at (0, 0).
    RECT over = {-2, -2, 3, 3};
    ASSERT_EQ(
        w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), &over, alpha.get(), nullptr, nullptr),
        S_OK);
    ExpectPlaced(dest.get(), 12, 12, 2, 3, 0, 0, 3, 3, 0, 0);
}

// Far-away rectangles: corners beyond the texture blit's coordinate range leave the plane
// at 0, so nothing comes through, and nothing overflows.
TEST(BltAlphaPlaneRotate, ExtremeRectanglesDrawNothing) {
    auto dest = Dest(12, 12);
    auto src = Source(7, 6);
    auto alpha = Plane(4, 4);
    CSurfaceWrapper w(dest.get());
    POINT centre = {0, 0};
    for (RECT r : {RECT{-2000000000, -2000000000, 2000000000, 2000000000},
                   RECT{0, 0, 2147483647, 2147483647}, RECT{100000, 100000, 100004, 100004}}) {
        EXPECT_GE(w.BltAlphaPlaneRotate2(&r, 0.7, &centre, src.get(), alpha.get(), nullptr), 0);
        RECT part = {1, 1, 3, 3};
        const HRESULT hr = w.BltAlphaPlaneRotate(&r, 0.7, &centre, src.get(), &part, alpha.get(),
                                                 nullptr, nullptr);
        EXPECT_TRUE(hr == S_OK || hr == E_INVALIDARG) << std::hex << hr;
    }
    ExpectPlaced(dest.get(), 12, 12, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace
