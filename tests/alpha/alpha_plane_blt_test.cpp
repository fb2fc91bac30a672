// BltAlphaPlane through the DirectDraw interface: placement and clipping, the alpha
// plane read at source coordinates, the choice of path, the out rectangle, and argument
// errors. Expected pixels come from the scalar model in alpha_plane_model.h.
#include <gtest/gtest.h>

#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <vector>

#include "alpha/alpha_plane_model.h"
#include "support/test_surfaces.h"

namespace {

using aptest::Model;
using aptest::Placement;
using Bytes = std::vector<std::uint8_t>;
using vxtest::Fmt;

Model ModelFor(Fmt f, bool vector) {
    switch (f) {
        case Fmt::RGB555:
            return Model::k555;
        case Fmt::RGB565:
            return Model::k565;
        case Fmt::RGB24:
            return vector ? Model::k24Vector : Model::k24Plain;
        default:
            return vector ? Model::k32Vector : Model::k32Plain;
    }
}

RECT Rect(LONG l, LONG t, LONG r, LONG b) {
    return RECT{l, t, r, b};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A destination, source and 8-bit alpha plane with random contents.
struct Scene {
    static constexpr int kDestW = 40, kDestH = 30, kSrcW = 17, kSrcH = 11;
    Fmt fmt;
    vxtest::SurfacePtr dest, src, alpha;
    explicit Scene(Fmt f, std::uint32_t seed = 1)
        : fmt(f),
          dest(vxtest::CreateSurface(kDestW, kDestH, f)),
          src(vxtest::CreateSurface(kSrcW, kSrcH, f)),
          alpha(vxtest::CreateSurface(kSrcW, kSrcH, Fmt::P8)) {
        vxtest::FillRandom(dest.get(), seed);
        vxtest::FillRandom(src.get(), seed + 1);
        vxtest::FillRandom(alpha.get(), seed + 2);
    }
    // The destination expected after a blit at `p`, vector arithmetic or plain.
    Bytes Expected(const Bytes& dest_before, const Placement& p, bool vector) const {
        return aptest::ExpectedBlit(vxtest::BytesPerPixel(fmt), ModelFor(fmt, vector), dest_before,
                                    kDestW, vxtest::Snapshot(src.get()), kSrcW,
                                    vxtest::Snapshot(alpha.get()), kSrcW, p);
    }
    bool AnyLocked() const {
        return vxtest::IsLocked(dest.get()) || vxtest::IsLocked(src.get()) ||
               vxtest::IsLocked(alpha.get());
    }
};

const Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

// Placements on a 40 × 30 destination of a 17 × 11 source, with and without a requested
// source rectangle and a clip rectangle, and where each lands.
struct PlacementCase {
    const char* name;
    int x, y;
    bool has_src_rect;
    RECT src_rect;
    bool has_clip;
    RECT clip;
    RECT out;
    Placement p;
};
const PlacementCase kPlacements[] = {
    {"inside", 3, 2, false, {}, false, {}, {3, 2, 20, 13}, {3, 2, 0, 0, 17, 11}},
    {"left_top_cut", -4, -3, false, {}, false, {}, {0, 0, 13, 8}, {0, 0, 4, 3, 13, 8}},
    {"right_bottom_cut", 35, 28, false, {}, false, {}, {35, 28, 40, 30}, {35, 28, 0, 0, 5, 2}},
    {"clip_rect", 2, 4, false, {}, true, {5, 6, 12, 30}, {5, 6, 12, 15}, {5, 6, 3, 2, 7, 9}},
    {"src_rect", 5, 4, true, {2, 1, 9, 6}, false, {}, {5, 4, 12, 9}, {5, 4, 2, 1, 7, 5}},
    {"src_rect_clamped",
     6,
     7,
     true,
     {-3, -2, 5, 40},
     false,
     {},
     {6, 7, 11, 18},
     {6, 7, 0, 0, 5, 11}},
    {"src_rect_and_clip",
     -1,
     0,
     true,
     {4, 3, 16, 10},
     true,
     {0, 2, 8, 30},
     {0, 2, 8, 7},
     {0, 2, 5, 5, 8, 5}},
    {"narrow_3", 10, 10, true, {6, 2, 9, 11}, false, {}, {10, 10, 13, 19}, {10, 10, 6, 2, 3, 9}},
    {"narrow_4", 10, 10, true, {6, 2, 10, 11}, false, {}, {10, 10, 14, 19}, {10, 10, 6, 2, 4, 9}},
};

// Every format and placement: the pixels inside the out rectangle are the model's, with
// the vector arithmetic exactly when the gate is open, the depth is not 8-bit and the
// clipped width exceeds 3; everything else is untouched; nothing stays locked.
TEST(BltAlphaPlane, BlendsEveryFormatAtEveryPlacement) {
    const bool gate = CSurfaceWrapper::UseMMX();
    for (Fmt f : kFormats) {
        for (const PlacementCase& c : kPlacements) {
            Scene s(f, static_cast<std::uint32_t>(c.x * 7 + c.y));
            CSurfaceWrapper wrapper(s.dest.get());
            const Bytes before = vxtest::Snapshot(s.dest.get());
            RECT src_rect = c.src_rect, clip = c.clip, out = Rect(-9, -9, -9, -9);
            const HRESULT hr =
                wrapper.BltAlphaPlane(c.x, c.y, s.src.get(), c.has_src_rect ? &src_rect : nullptr,
                                      s.alpha.get(), c.has_clip ? &clip : nullptr, &out);
            const std::string what = std::string(vxtest::FormatName(f)) + " " + c.name;
            ASSERT_EQ(hr, S_OK) << what;
            EXPECT_TRUE(SameRect(out, c.out)) << what;
            const bool vector = gate && f != Fmt::P8 && c.p.w > 3;
            EXPECT_EQ(vxtest::Snapshot(s.dest.get()), s.Expected(before, c.p, vector)) << what;
            EXPECT_FALSE(s.AnyLocked()) << what;
        }
    }
}

// The path shows in the 24- and 32-bit results: source 255 over 0 at alpha 255 gives
// 254 on the plain path and 253 on the vector path, which needs a width above 3.
TEST(BltAlphaPlane, WidthChoosesPath) {
    for (Fmt f : {Fmt::RGB24, Fmt::RGB32}) {
        for (int width : {1, 3, 4, 9}) {
            auto dest = vxtest::CreateSurface(12, 3, f);
            auto src = vxtest::CreateSurface(width, 2, f);
            auto alpha = vxtest::CreateSurface(width, 2, Fmt::P8);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x) {
                    vxtest::SetPixelValue(src.get(), x, y, 0xFFFFFF);
                    vxtest::SetPixelValue(alpha.get(), x, y, 255);
                }
            CSurfaceWrapper wrapper(dest.get());
            ASSERT_EQ(
                wrapper.BltAlphaPlane(1, 1, src.get(), nullptr, alpha.get(), nullptr, nullptr),
                S_OK);
            const DWORD component = CSurfaceWrapper::UseMMX() && width > 3 ? 253 : 254;
            for (int x = 0; x < 12; ++x) {
                const DWORD expected = x >= 1 && x <= width ? component * 0x010101 : 0;
                EXPECT_EQ(vxtest::GetPixelValue(dest.get(), x, 1), expected)
                    << vxtest::FormatName(f) << " width " << width << " x " << x;
                EXPECT_EQ(vxtest::GetPixelValue(dest.get(), x, 0), 0u);
            }
        }
    }
}

// Nothing of the source reaches the destination: S_OK, nothing drawn, and the out
// rectangle still receives the clipped destination rectangle.
TEST(BltAlphaPlane, OutRectangleWrittenWhenNothingIsDrawn) {
    struct Case {
        int x, y;
        bool has_clip;
        RECT clip;
        RECT out;
    };
    const Case cases[] = {
        {50, 40, false, {}, {0, 0, 40, 30}},
        {50, 5, false, {}, {0, 0, 40, 0}},
        {-17, 0, false, {}, {0, 0, 0, 0}},
        {1, 1, true, {20, 20, 30, 30}, {20, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        Scene s(Fmt::RGB565);
        CSurfaceWrapper wrapper(s.dest.get());
        const Bytes before = vxtest::Snapshot(s.dest.get());
        RECT clip = c.clip, out = Rect(-9, -9, -9, -9);
        EXPECT_EQ(wrapper.BltAlphaPlane(c.x, c.y, s.src.get(), nullptr, s.alpha.get(),
                                        c.has_clip ? &clip : nullptr, &out),
                  S_OK);
        EXPECT_TRUE(SameRect(out, c.out)) << c.x << "," << c.y;
        EXPECT_EQ(vxtest::Snapshot(s.dest.get()), before);
        EXPECT_FALSE(s.AnyLocked());
    }
}

// Refused calls draw nothing, leave nothing locked, and leave the out rectangle alone
// when they are refused before clipping.
TEST(BltAlphaPlane, RefusesBadArguments) {
    Scene s(Fmt::RGB32);
    auto src16 = vxtest::CreateSurface(Scene::kSrcW, Scene::kSrcH, Fmt::RGB565);
    vxtest::FillRandom(src16.get(), 9);
    CSurfaceWrapper wrapper(s.dest.get());
    const Bytes before = vxtest::Snapshot(s.dest.get());
    const RECT untouched = Rect(-9, -9, -9, -9);

    RECT out = untouched;
    EXPECT_EQ(wrapper.BltAlphaPlane(0, 0, s.src.get(), nullptr, nullptr, nullptr, &out),
              E_INVALIDARG);
    EXPECT_TRUE(SameRect(out, untouched));

    out = untouched;
    EXPECT_EQ(wrapper.BltAlphaPlane(0, 0, nullptr, nullptr, s.alpha.get(), nullptr, &out), E_FAIL);
    EXPECT_TRUE(SameRect(out, untouched));

    // A 16-bit source on a 32-bit destination would move the destination pointer by the
    // wrong pixel size.
    EXPECT_EQ(wrapper.BltAlphaPlane(0, 0, src16.get(), nullptr, s.alpha.get(), nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(vxtest::Snapshot(s.dest.get()), before);
    EXPECT_FALSE(s.AnyLocked());
    EXPECT_FALSE(vxtest::IsLocked(src16.get()));
}

// A 16-bit layout that is neither 5-5-5 nor 5-6-5 has no kernel: S_OK, nothing drawn.
TEST(BltAlphaPlane, OtherSixteenBitLayoutDrawsNothing) {
    auto dest = vxtest::CreateSurfaceWithMasks(20, 10, 16, 0x0F00, 0x00F0, 0x000F);
    auto src = vxtest::CreateSurfaceWithMasks(20, 10, 16, 0x0F00, 0x00F0, 0x000F);
    auto alpha = vxtest::CreateSurface(20, 10, Fmt::P8);
    vxtest::FillRandom(dest.get(), 1);
    vxtest::FillRandom(src.get(), 2);
    vxtest::FillRandom(alpha.get(), 3);
    const Bytes before = vxtest::Snapshot(dest.get());
    CSurfaceWrapper wrapper(dest.get());
    for (int x : {0, 17}) {  // vector and plain paths
        EXPECT_EQ(wrapper.BltAlphaPlane(x, 0, src.get(), nullptr, alpha.get(), nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    }
}

}  // namespace
