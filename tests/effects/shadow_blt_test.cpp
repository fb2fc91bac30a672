// ShadowBlt through the DirectDraw interface: every depth, the strength thresholds, the
// stipple parity, clipping, refused formats, and the gate closed. Expected pixels come
// from the scalar model below, applied to a snapshot taken before the call.
#include <gtest/gtest.h>
#include <vellix2/surface_wrapper.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "support/mask_bits.h"
#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;

constexpr int kW = 13, kH = 7;

struct Format {
    const char* name;
    DWORD bits, r, g, b;
    int bytes;
};

const Format k8{"8", 8, 0, 0, 0, 1};
const Format k555{"555", 16, 0x7C00, 0x03E0, 0x001F, 2};
const Format k565{"565", 16, 0xF800, 0x07E0, 0x001F, 2};
const Format k24{"24", 24, 0xFF0000, 0x00FF00, 0x0000FF, 3};
const Format k32{"32", 32, 0xFF0000, 0x00FF00, 0x0000FF, 4};

vxtest::SurfacePtr Make(const Format& f) {
    if (f.bits == 8) return vxtest::CreateSurface(kW, kH, Fmt::P8);
    return vxtest::CreateSurfaceWithMasks(kW, kH, f.bits, f.r, f.g, f.b);
}

// Formats beyond the common five exist on the software platform; a real DirectDraw
// may refuse to create them, and then the case is skipped there.
vxtest::SurfacePtr MakeUnusual(const Format& f) {
    try {
        return Make(f);
    } catch (const std::exception&) {
#ifndef _WIN32
        ADD_FAILURE() << "the software platform refused format " << f.name;
#endif
        return nullptr;
    }
}

int Width(DWORD mask) {
    return vxsurf::CountMaskBits(mask);
}

// The darkened value of one pixel (little-endian bytes at p) of a direct-colour format,
// strength 0 to 99.
void ModelPixel(const Format& f, std::uint8_t* p, int strength) {
    if (f.bytes >= 3) {
        const int factor = ((100 - strength) * 256) / 100;
        for (int i = 0; i < f.bytes; ++i) p[i] = static_cast<std::uint8_t>((p[i] * factor) >> 8);
        return;
    }
    const DWORD high = f.r > f.b ? f.r : f.b, low = f.r > f.b ? f.b : f.r;
    const int wl = Width(low), wm = Width(f.g), wh = Width(high);
    const unsigned v = p[0] | p[1] << 8;
    const double factor = 1.0 - strength / 100.0;
    auto scale = [&](unsigned k) { return static_cast<unsigned>(static_cast<int>(k * factor)); };
    const unsigned out = scale(v & ((1u << wl) - 1)) | scale((v >> wl) & ((1u << wm) - 1)) << wl |
                         scale((v >> (wl + wm)) & ((1u << wh) - 1)) << (wl + wm);
    p[0] = static_cast<std::uint8_t>(out);
    p[1] = static_cast<std::uint8_t>(out >> 8);
}

// The whole effect on a snapshot, for the clipped area `r` (given by the test).
std::vector<std::uint8_t> Model(const Format& f, std::vector<std::uint8_t> px, RECT r,
                                int strength) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * f.bytes];
            if (strength < 0) continue;
            if (f.bits == 8) {
                if (strength > 75 || (strength > 25 && (x + y) % 2 == 1)) p[0] = 0;
            } else if (strength >= 100) {
                std::memset(p, 0, static_cast<size_t>(f.bytes));
            } else {
                ModelPixel(f, p, strength);
            }
        }
    return px;
}

struct Case {
    const Format* fmt;
    int strength;
    bool has_area;
    RECT area;
    bool has_clip;
    RECT clip;
    RECT affected;  // the clipped area the model applies to
};

const RECT kWhole{0, 0, kW, kH};
const RECT kNone{0, 0, 0, 0};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Format* f : {&k555, &k565, &k24, &k32})
        for (int s : {0, 1, 50, 99, 100, 250})
            cases.push_back({f, s, false, {}, false, {}, kWhole});
    for (int s : {0, 25, 26, 50, 75, 76, 99, 100})
        cases.push_back({&k8, s, false, {}, false, {}, kWhole});
    // Stipple parity by surface coordinates: areas starting at odd and even positions.
    cases.push_back({&k8, 50, true, {1, 0, 6, 4}, false, {}, {1, 0, 6, 4}});
    cases.push_back({&k8, 50, true, {2, 3, 9, 6}, false, {}, {2, 3, 9, 6}});
    for (const Format* f : {&k8, &k565, &k32}) {
        cases.push_back({f, -1, false, {}, false, {}, kNone});
        cases.push_back({f, -32768, false, {}, false, {}, kNone});
        // Cut to the surface, to the clip, to both; empty and missing areas.
        cases.push_back({f, 40, true, {-5, 2, 4, 20}, false, {}, {0, 2, 4, kH}});
        cases.push_back({f, 40, false, {}, true, {2, 1, 10, 5}, {2, 1, 10, 5}});
        cases.push_back({f, 40, true, {5, -3, 30, 4}, true, {-9, 1, 8, 99}, {5, 1, 8, 4}});
        cases.push_back({f, 90, true, {20, 20, 30, 30}, false, {}, kNone});
        cases.push_back({f, 100, true, {6, 6, 2, 2}, false, {}, kNone});
        cases.push_back({f, 100, false, {}, true, {kW, 0, kW + 5, kH}, kNone});
        cases.push_back({f, 40, true, {2, 2, 9, 6}, true, {9, 0, 12, 7}, kNone});
    }
    return cases;
}

TEST(ShadowBlt, Table) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << c.fmt->name << " strength " << c.strength << " area "
                                        << c.has_area << " clip " << c.has_clip);
        auto s = Make(*c.fmt);
        vxtest::FillRandom(s.get(), static_cast<std::uint32_t>(c.strength + 1000));
        const auto before = vxtest::Snapshot(s.get());
        CSurfaceWrapper w(s.get());
        RECT area = c.area, clip = c.clip;
        ASSERT_EQ(w.ShadowBlt(c.has_area ? &area : nullptr, static_cast<short>(c.strength),
                              c.has_clip ? &clip : nullptr),
                  S_OK);
        EXPECT_FALSE(vxtest::IsLocked(s.get()));
        ASSERT_EQ(vxtest::Snapshot(s.get()), Model(*c.fmt, before, c.affected, c.strength));
        // The caller's rectangles are only read.
        EXPECT_TRUE(EqualRect(&area, &c.area));
        EXPECT_TRUE(EqualRect(&clip, &c.clip));
    }
}

// Written out: 5-6-5 white at 50 % is 15/31/15; 24-bit 255 at 99 % is 1; 5-5-5 at 0 %
// keeps the fields and clears the unused top bit; 32-bit scales the fourth byte too.
TEST(ShadowBlt, WorkedValues) {
    struct Case {
        const Format* fmt;
        int strength;
        DWORD in, out;
    };
    for (Case c : {Case{&k565, 50, 0xFFFF, 0x7BEF}, Case{&k555, 0, 0xFFFF, 0x7FFF},
                   Case{&k555, 0, 0x8000, 0x0000}, Case{&k24, 99, 0xFFFFFF, 0x010101},
                   Case{&k24, 0, 0xABCDEF, 0xABCDEF}, Case{&k32, 50, 0xFF804020, 0x7F402010}}) {
        SCOPED_TRACE(testing::Message() << c.fmt->name << " " << std::hex << c.in);
        auto s = Make(*c.fmt);
        vxtest::SetPixelValue(s.get(), 3, 2, c.in);
        CSurfaceWrapper w(s.get());
        ASSERT_EQ(w.ShadowBlt(nullptr, static_cast<short>(c.strength), nullptr), S_OK);
        EXPECT_EQ(vxtest::GetPixelValue(s.get(), 3, 2), c.out);
    }
}

// Widths 1 to 70 through the frame (vector rows with plain tails), at an odd left edge.
TEST(ShadowBlt, EveryWidthThroughTheFrame) {
    for (const Format* f : {&k565, &k24, &k32}) {
        auto s = vxtest::CreateSurfaceWithMasks(75, 3, f->bits, f->r, f->g, f->b);
        for (int width = 1; width <= 70; ++width) {
            SCOPED_TRACE(testing::Message() << f->name << " width " << width);
            vxtest::FillRandom(s.get(), static_cast<std::uint32_t>(width));
            const auto before = vxtest::Snapshot(s.get());
            CSurfaceWrapper w(s.get());
            RECT area{3, 1, 3 + width, 2};
            ASSERT_EQ(w.ShadowBlt(&area, 37, nullptr), S_OK);
            auto expected = before;
            for (int x = 3; x < 3 + width; ++x)
                ModelPixel(*f, &expected[(75 + static_cast<size_t>(x)) * f->bytes], 37);
            ASSERT_EQ(vxtest::Snapshot(s.get()), expected);
        }
    }
}

// Other layouts: 5-5-5 declared as 15 bits, blue on top, fields of 6-6-4.
TEST(ShadowBlt, OtherSixteenBitLayouts) {
    const Format formats[] = {{"15-bit 555", 15, 0x7C00, 0x03E0, 0x001F, 2},
                              {"bgr 565", 16, 0x001F, 0x07E0, 0xF800, 2},
                              {"664", 16, 0xFC00, 0x03F0, 0x000F, 2}};
    for (const Format& f : formats) {
        for (int strength : {0, 23, 55, 99}) {
            SCOPED_TRACE(testing::Message() << f.name << " strength " << strength);
            auto s = MakeUnusual(f);
            if (!s) continue;
            vxtest::FillRandom(s.get(), 7);
            const auto before = vxtest::Snapshot(s.get());
            CSurfaceWrapper w(s.get());
            ASSERT_EQ(w.ShadowBlt(nullptr, static_cast<short>(strength), nullptr), S_OK);
            ASSERT_EQ(vxtest::Snapshot(s.get()), Model(f, before, kWhole, strength));
        }
    }
}

// A depth without a kernel is left alone below 100 and filled at 100; a 16-bit layout
// the darkening table cannot represent is refused untouched, but still filled at 100.
TEST(ShadowBlt, UnsupportedFormats) {
    const Format twelve{"12", 12, 0xF00, 0x0F0, 0x00F, 2};
    const Format unpacked{"unpacked 16", 16, 0xF000, 0x0F00, 0x00F0, 2};
    const Format wide{"8-bit fields in 16", 16, 0xFF00, 0x00F0, 0x000F, 2};
    struct Case {
        const Format* fmt;
        int strength;
        HRESULT result;
        bool filled;
    };
    for (Case c : {Case{&twelve, 50, S_OK, false}, Case{&twelve, 100, S_OK, true},
                   Case{&unpacked, 50, E_FAIL, false}, Case{&unpacked, 100, S_OK, true},
                   Case{&wide, 10, E_FAIL, false}}) {
        SCOPED_TRACE(testing::Message() << c.fmt->name << " strength " << c.strength);
        auto s = MakeUnusual(*c.fmt);
        if (!s) continue;
        vxtest::FillRandom(s.get(), 11);
        const auto before = vxtest::Snapshot(s.get());
        CSurfaceWrapper w(s.get());
        EXPECT_EQ(w.ShadowBlt(nullptr, static_cast<short>(c.strength), nullptr), c.result);
        EXPECT_FALSE(vxtest::IsLocked(s.get()));
        if (c.filled)
            EXPECT_EQ(vxtest::Snapshot(s.get()), std::vector<std::uint8_t>(before.size(), 0));
        else
            EXPECT_EQ(vxtest::Snapshot(s.get()), before);
    }
}

#if GTEST_HAS_DEATH_TEST
// Runs in the child: DisableMMX lasts for the process.
int ShadowWithGateClosed() {
    CSurfaceWrapper::DisableMMX();
    for (const Format* f : {&k565, &k555, &k24, &k32}) {
        for (int strength : {0, 1, 50, 99}) {
            auto s = Make(*f);
            vxtest::FillRandom(s.get(), 5);
            const auto before = vxtest::Snapshot(s.get());
            CSurfaceWrapper w(s.get());
            RECT area{1, 1, kW, kH - 1};
            if (w.ShadowBlt(&area, static_cast<short>(strength), nullptr) != S_OK) return 1;
            if (vxtest::IsLocked(s.get())) return 2;
            if (vxtest::Snapshot(s.get()) != Model(*f, before, area, strength)) return 3;
        }
    }
    return 0;
}

// With the gate closed the plain passes run, with the same pixels.
TEST(ShadowBltDeathTest, GateClosedGivesTheSamePixels) {
    EXPECT_EXIT(std::exit(ShadowWithGateClosed()), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
