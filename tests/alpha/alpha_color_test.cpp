// BltAlphaColor: a solid colour through an alpha plane, against a scalar model written
// here, on every layout, with clipping, the alpha rectangle and the vector thresholds.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/test_surfaces.h"

using vxtest::CreateSurface;
using vxtest::Fmt;
using vxtest::GetPixelValue;
using vxtest::SetPixelValue;

namespace {

int FloorDiv(int n, int d) {
    return static_cast<int>(std::floor(static_cast<double>(n) / d));
}

// One pixel of the model: the destination value `d` (native) blended toward the colour's
// native value `c` with alpha `a`. `full_alpha` selects the plain 24/32-bit arithmetic
// (the whole a); otherwise a AND 0xFE, as the 16-bit kernels and the vector path use.
DWORD ModelPixel(Fmt f, DWORD d, DWORD c, int a, bool full_alpha) {
    struct Field {
        DWORD mask;
        int shift;
    };
    const Field f555[] = {{0x1F, 0}, {0x3E0, 5}, {0x7C00, 10}};
    const Field f565[] = {{0x1F, 0}, {0x7E0, 5}, {0xF800, 11}};
    const Field f888[] = {{0xFF, 0}, {0xFF00, 8}, {0xFF0000, 16}};
    const Field* fields = f == Fmt::RGB555 ? f555 : f == Fmt::RGB565 ? f565 : f888;
    const bool sixteen = f == Fmt::RGB555 || f == Fmt::RGB565;
    const int w = sixteen || !full_alpha ? (a & 0xFE) : a;
    DWORD out = f == Fmt::RGB32 ? (d & 0xFF000000u) : 0;
    for (int i = 0; i < 3; ++i) {
        const int df = static_cast<int>((d & fields[i].mask) >> fields[i].shift);
        const int cf = static_cast<int>((c & fields[i].mask) >> fields[i].shift);
        out |= static_cast<DWORD>(df + FloorDiv((cf - df) * w, 256)) << fields[i].shift;
    }
    return out;
}

struct Scene {
    vxtest::SurfacePtr dest, alpha;
    std::vector<DWORD> before;  // destination pixels, row-major
    std::vector<int> a;         // alpha bytes, row-major
    int dw, dh, aw, ah;
};

Scene MakeScene(Fmt f, int dw, int dh, int aw, int ah, std::uint32_t seed) {
    Scene s{CreateSurface(dw, dh, f), CreateSurface(aw, ah, Fmt::P8), {}, {}, dw, dh, aw, ah};
    vxtest::FillRandom(s.dest.get(), seed);
    vxtest::FillRandom(s.alpha.get(), seed + 1);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) s.before.push_back(GetPixelValue(s.dest.get(), x, y));
    for (int y = 0; y < ah; ++y)
        for (int x = 0; x < aw; ++x)
            s.a.push_back(static_cast<int>(GetPixelValue(s.alpha.get(), x, y)));
    return s;
}

// Checks every destination pixel: those of the placement (alpha pixel (sl + i, st + j)
// onto destination (dl + i, dt + j)) blended, all others unchanged.
void ExpectBlend(const Scene& s, Fmt f, DWORD colour_native, int dl, int dt, int sl, int st, int w,
                 int h, bool full_alpha) {
    for (int y = 0; y < s.dh; ++y)
        for (int x = 0; x < s.dw; ++x) {
            const DWORD before = s.before[y * s.dw + x];
            DWORD want = before;
            const int i = x - dl, j = y - dt;
            if (i >= 0 && i < w && j >= 0 && j < h) {
                const int a = s.a[(st + j) * s.aw + sl + i];
                if (f == Fmt::P8)
                    want = a >= ((i + j + w) % 2 == 0 ? 154 : 102) ? colour_native : before;
                else
                    want = ModelPixel(f, before, colour_native, a, full_alpha);
            }
            ASSERT_EQ(GetPixelValue(s.dest.get(), x, y), want)
                << vxtest::FormatName(f) << " at " << x << "," << y;
        }
}

struct FormatColour {
    Fmt fmt;
    COLORREF colour;
    DWORD native;
};

const FormatColour kColours[] = {
    {Fmt::P8, RGB(77, 178, (77 * 7) & 255), 77},   {Fmt::RGB555, RGB(0xF8, 0x80, 0x08), 0x7E01},
    {Fmt::RGB565, RGB(0x08, 0xFC, 0x80), 0x0FF0},  {Fmt::RGB24, RGB(0x12, 0xAB, 0xF0), 0x12ABF0},
    {Fmt::RGB32, RGB(0xFE, 0x01, 0x80), 0xFE0180},
};

// Widths on both sides of the vector thresholds, and long odd rows; 24/32-bit widths of 3
// and more take the vector arithmetic (the gate is open here), 1 and 2 the plain one.
TEST(BltAlphaColor, MatchesTheModelOnEveryLayout) {
    for (const FormatColour& fc : kColours) {
        for (int w : {1, 2, 3, 4, 5, 6, 17, 67}) {
            SCOPED_TRACE(testing::Message() << vxtest::FormatName(fc.fmt) << " width " << w);
            Scene s = MakeScene(fc.fmt, w + 4, 7, w, 5, 100 + w);
            CSurfaceWrapper wrapper(s.dest.get());
            RECT out{};
            ASSERT_EQ(wrapper.BltAlphaColor(2, 1, fc.colour, s.alpha.get(), nullptr, nullptr, &out),
                      S_OK);
            EXPECT_EQ(out.left, 2);
            EXPECT_EQ(out.top, 1);
            EXPECT_EQ(out.right, 2 + w);
            EXPECT_EQ(out.bottom, 6);
            const bool bytes = fc.fmt == Fmt::RGB24 || fc.fmt == Fmt::RGB32;
            const bool vector = CSurfaceWrapper::UseMMX() && bytes && w > 2;
            ExpectBlend(s, fc.fmt, fc.native, 2, 1, 0, 0, w, 5, !vector);
        }
    }
}

TEST(BltAlphaColor, WhiteOverBlackAtFullAlpha) {
    // Plain 24-bit arithmetic gives 254 per component, the vector path 253.
    for (Fmt f : {Fmt::RGB24, Fmt::RGB32}) {
        auto dest = CreateSurface(8, 1, f);
        auto alpha = CreateSurface(8, 1, Fmt::P8);
        for (int x = 0; x < 8; ++x) SetPixelValue(alpha.get(), x, 0, 255);
        CSurfaceWrapper w(dest.get());
        RECT two = {0, 0, 2, 1};
        ASSERT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), &two, nullptr, nullptr), S_OK);
        ASSERT_EQ(w.BltAlphaColor(3, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(GetPixelValue(dest.get(), 0, 0), 0xFEFEFEu);
        EXPECT_EQ(GetPixelValue(dest.get(), 1, 0), 0xFEFEFEu);
        EXPECT_EQ(GetPixelValue(dest.get(), 2, 0), 0u);
        const DWORD wide = CSurfaceWrapper::UseMMX() ? 0xFDFDFDu : 0xFEFEFEu;
        for (int x = 3; x < 8; ++x) EXPECT_EQ(GetPixelValue(dest.get(), x, 0), wide) << x;
    }
    // 16-bit: a 5-bit field from 0 toward 31 at alpha 255 gives 30.
    auto dest = CreateSurface(6, 1, Fmt::RGB565);
    auto alpha = CreateSurface(6, 1, Fmt::P8);
    for (int x = 0; x < 6; ++x) SetPixelValue(alpha.get(), x, 0, 255);
    CSurfaceWrapper w(dest.get());
    ASSERT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr), S_OK);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(GetPixelValue(dest.get(), x, 0), (30u << 11) | (62u << 5) | 30u);
}

TEST(BltAlphaColor, ZeroAlphaKeepsTheDestination) {
    for (const FormatColour& fc : kColours) {
        auto dest = CreateSurface(9, 3, fc.fmt);
        auto alpha = CreateSurface(9, 3, Fmt::P8);
        vxtest::FillRandom(dest.get(), 5);
        auto before = vxtest::Snapshot(dest.get());
        // Colour components are kept; a 5-5-5 result has bit 15 clear.
        if (fc.fmt == Fmt::RGB555)
            for (size_t i = 1; i < before.size(); i += 2) before[i] &= 0x7F;
        CSurfaceWrapper w(dest.get());
        ASSERT_EQ(w.BltAlphaColor(0, 0, fc.colour, alpha.get(), nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(vxtest::Snapshot(dest.get()), before) << vxtest::FormatName(fc.fmt);
    }
}

TEST(BltAlphaColor, PalettisedCheckerboard) {
    for (int width : {4, 5}) {
        auto dest = CreateSurface(width, 3, Fmt::P8);
        auto alpha = CreateSurface(width, 3, Fmt::P8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                SetPixelValue(dest.get(), x, y, 3);
                SetPixelValue(alpha.get(), x, y, 128);
            }
        CSurfaceWrapper w(dest.get());
        ASSERT_EQ(w.BltAlphaColor(0, 0, RGB(77, 178, 27), alpha.get(), nullptr, nullptr, nullptr),
                  S_OK);
        // Row 0 of width 4 takes the colour at columns 1 and 3, row 1 at 0 and 2; width 5
        // takes it at columns 0, 2 and 4 in row 0.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                const bool takes = (x + y + width) % 2 == 1;
                EXPECT_EQ(GetPixelValue(dest.get(), x, y), takes ? 77u : 3u)
                    << width << ": " << x << "," << y;
            }
    }
}

// Clipped placement: destination pixel (D.left + i, D.top + j) takes the alpha byte at
// (S.left + i, S.top + j).
TEST(BltAlphaColor, ClippingPairsDestinationAndAlphaPixels) {
    Scene s = MakeScene(Fmt::RGB565, 20, 12, 10, 8, 9);
    CSurfaceWrapper w(s.dest.get());
    RECT clip = {0, 0, 15, 11}, out{};
    ASSERT_EQ(w.BltAlphaColor(-3, 6, RGB(255, 0, 0), s.alpha.get(), nullptr, &clip, &out), S_OK);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 6);
    EXPECT_EQ(out.right, 7);
    EXPECT_EQ(out.bottom, 11);
    ExpectBlend(s, Fmt::RGB565, 0xF800, 0, 6, 3, 0, 7, 5, false);
}

// The rectangle argument selects the part of the alpha plane that is placed at (x, y).
TEST(BltAlphaColor, AlphaRectangleSelectsThePartOfThePlane) {
    Scene s = MakeScene(Fmt::RGB32, 16, 16, 12, 10, 21);
    CSurfaceWrapper w(s.dest.get());
    RECT part = {2, 1, 8, 5}, out{};
    ASSERT_EQ(w.BltAlphaColor(10, 3, RGB(1, 2, 3), s.alpha.get(), &part, nullptr, &out), S_OK);
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.right, 16);
    EXPECT_EQ(out.bottom, 7);
    ExpectBlend(s, Fmt::RGB32, 0x010203, 10, 3, 2, 1, 6, 4, !CSurfaceWrapper::UseMMX());

    // Clamped to the plane like any requested source rectangle: (-4, -4) starts at (0, 0).
    Scene t = MakeScene(Fmt::RGB565, 8, 8, 6, 6, 22);
    CSurfaceWrapper wt(t.dest.get());
    RECT over = {-4, -4, 3, 2};
    ASSERT_EQ(wt.BltAlphaColor(1, 1, RGB(0, 0, 255), t.alpha.get(), &over, nullptr, nullptr), S_OK);
    ExpectBlend(t, Fmt::RGB565, 0x001F, 1, 1, 0, 0, 3, 2, false);
}

TEST(BltAlphaColor, NothingToDraw) {
    auto dest = CreateSurface(16, 16, Fmt::RGB32);
    auto alpha = CreateSurface(4, 4, Fmt::P8);
    for (int x = 0; x < 4; ++x) SetPixelValue(alpha.get(), x, 0, 255);
    const auto before = vxtest::Snapshot(dest.get());
    CSurfaceWrapper w(dest.get());
    RECT out{};
    EXPECT_EQ(w.BltAlphaColor(30, 30, 0xFFFFFF, alpha.get(), nullptr, nullptr, &out), S_OK);
    EXPECT_EQ(out.right, 16);  // what ClipRects leaves for a placement past the corner
    EXPECT_EQ(out.bottom, 16);
    RECT empty = {2, 2, 2, 4};
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), &empty, nullptr, nullptr), S_OK);
    RECT outside = {20, 20, 30, 30};
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, &outside, nullptr), S_OK);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    out = RECT{-7, -7, -7, -7};
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, nullptr, nullptr, nullptr, &out), E_FAIL);
    EXPECT_EQ(out.left, -7);
}

TEST(BltAlphaColor, UnsupportedLayoutDrawsNothing) {
    auto dest = vxtest::CreateSurfaceWithMasks(8, 2, 16, 0xF00, 0x0F0, 0x00F);
    auto alpha = CreateSurface(8, 2, Fmt::P8);
    vxtest::FillRandom(dest.get(), 1);
    vxtest::FillRandom(alpha.get(), 2);
    const auto before = vxtest::Snapshot(dest.get());
    CSurfaceWrapper w(dest.get());
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    EXPECT_FALSE(vxtest::IsLocked(dest.get()));
    EXPECT_FALSE(vxtest::IsLocked(alpha.get()));
}

}  // namespace
