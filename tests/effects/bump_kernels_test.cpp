// Bump passes on plain memory: the documented examples, and every vector build against
// a scalar model of the MMX arithmetic for widths 1 to 70 with guard bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/kernels/bump_kernels.h"
#include "kernels/simd_tier.h"
#include "kernels/set_walk.h"
#include "support/test_surfaces.h"
#include "bump_model.h"

namespace {

using namespace bumpmodel;
using vellix2::BumpRows;

// ---- An image with padding after each row, checked untouched ----

struct Image {
    // bpp counts bytes per pixel, not bits.
    int width, height, bpp;
    // Must stay declared before bytes, whose initializer reads it; members are initialized in
    // declaration order.
    std::ptrdiff_t pitch;
    std::vector<std::uint8_t> bytes;
    Image(int w, int h, int bytes_per_pixel, int pad, vxtest::Rng& rng)
        : width(w),
          height(h),
          bpp(bytes_per_pixel),
          pitch(w * bytes_per_pixel + pad),
          bytes(static_cast<std::size_t>(pitch) * h + 16) {
        // Padding and the 16 tail bytes get random values too, so comparing the whole vector shows
        // a write outside the pixels. A 3 by 2 image with bpp 3 and pad 2 has pitch 11 and 38
        // bytes.
        for (auto& b : bytes) b = rng.Byte();
    }
    std::uint8_t* at(int x, int y) { return bytes.data() + y * pitch + x * bpp; }
};

// The values crowd around 100 in both signs, where the offset for map 0 reaches the edge of a
// signed byte: -100 * -64 / 50 = 128. The two int limits need a product wider than 32 bits.
const int kStrengths[] = {0,    1,   -1,   2,   30,  50,   -50,  77,   100,   -99,     -100,   101,
                          -150, 300, -511, 511, 512, -513, 1000, 6400, -7000, INT_MAX, INT_MIN};

// One test instance per tier.
class BumpVectorAtTier : public testing::TestWithParam<vxtest::TierCase> {
protected:
    void SetUp() override { VX_ROWS_OR_SKIP(set, vellix2::BumpRowsGetters, GetParam()); }
    // Null until SetUp has run. The test bodies dereference it without a check, so they depend on
    // SetUp filling it or skipping the test.
    const BumpRows* set = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Tiers, BumpVectorAtTier, testing::ValuesIn(vxtest::kTierCases),
                         vxtest::TierName);

// The vector pass of one layout over one set's rows.
auto PassOf(const BumpRows& rows, Layout layout) {
    // Any layout not named in the first three tests becomes k32, so a new one needs its own branch
    // here.
    const vellix2::BumpLayout l = layout == Layout::k555   ? vellix2::BumpLayout::k555
                                  : layout == Layout::k565 ? vellix2::BumpLayout::k565
                                  : layout == Layout::k24  ? vellix2::BumpLayout::k24
                                                           : vellix2::BumpLayout::k32;
    // rows is captured by reference and must outlive the returned callable; l is copied because it
    // is a local.
    return [&rows, l](std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                      std::ptrdiff_t map_pitch, int w, int h, int strength) {
        vellix2::BumpVectorPassOf(rows, l, dst, dst_pitch, map, map_pitch, w, h, strength);
    };
}

TEST_P(BumpVectorAtTier, EqualsScalarModelForEveryWidth) {
    const Layout layouts[] = {Layout::k555, Layout::k565, Layout::k24, Layout::k32};
    {
        for (Layout l : layouts) {
            // The seed is fixed per layout so a failure repeats. The two 16-bit layouts share a
            // pixel size, and the enum value keeps them apart: 262 and 263.
            vxtest::Rng rng(static_cast<std::uint32_t>(Bpp(l) * 131 + static_cast<int>(l)));
            // Widths 1 to 70 leave every possible remainder for blocks of up to 64 pixels,
            // including none.
            for (int w = 1; w <= 70; ++w) {
                for (int strength : kStrengths) {
                    const int h = 1 + static_cast<int>(rng.Next() % 3);
                    // At least one byte of padding follows each row, and the odd pitches shift the
                    // alignment from row to row.
                    Image dst(w, h, Bpp(l), 1 + static_cast<int>(rng.Next() % 7), rng);
                    Image map(w, h, 1, 1 + static_cast<int>(rng.Next() % 5), rng);
                    // The copy takes the padding along and the model changes pixels only, so
                    // equality also demands untouched guard bytes.
                    Image want = dst;
                    // With strength 50 and map 200 the offset is (100 - 64) * 50 / 50 = 36. It is
                    // added twice, so a byte of 100 becomes 172.
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            ModelVectorPixel(l, want.at(x, y), ModelT(strength, *map.at(x, y)));
                    PassOf(*set, l)(dst.at(0, 0), dst.pitch, map.at(0, 0), map.pitch, w, h,
                                    strength);
                    ASSERT_EQ(dst.bytes, want.bytes) << "layout " << static_cast<int>(l)
                                                     << " width " << w << " strength " << strength;
                }
            }
        }
    }
}

// Long rows (several chunks, ragged ends) agree with the plain form.
TEST_P(BumpVectorAtTier, EqualsPlainOnLargeImages) {
    // These rows run through the same vector pass, so exact equality is due. BumpPass24 and its
    // siblings round differently and could not serve as the reference.
    const BumpRows& plain = *vellix2::BumpRowsPlain();
    vxtest::Rng rng(77);
    for (Layout l : {Layout::k555, Layout::k565, Layout::k24, Layout::k32}) {
        // 257 is one past a power of two and 511 one short of one, which leaves the shortest and
        // longest tails for power-of-two blocks.
        for (int w : {257, 300, 511, 640}) {
            for (int strength : {50, -73, 100, 800}) {
                Image a(w, 5, Bpp(l), 3, rng);
                Image map(w, 5, 1, 9, rng);
                // Passes work in place, so the second image has to be copied before the first is
                // changed.
                Image b = a;
                PassOf(plain, l)(a.at(0, 0), a.pitch, map.at(0, 0), map.pitch, w, 5, strength);
                PassOf(*set, l)(b.at(0, 0), b.pitch, map.at(0, 0), map.pitch, w, 5, strength);
                ASSERT_EQ(a.bytes, b.bytes) << static_cast<int>(l) << " " << w;
            }
        }
    }
}

// The frames take the passes of the best tier the cap allows.
TEST_P(BumpVectorAtTier, DispatchTakesTheTiersPasses) {
    // The cap is shared state: it is set before the choice that reads it and lifted straight
    // after, so later tests choose without it.
    vellix2::CapSimdTier(GetParam().tier);
    const BumpRows* chosen = &vellix2::ChooseBumpRows();
    vellix2::CapSimdTier(vellix2::kTopSimdTier);
    // Addresses are compared, so the chooser has to return the very set the tier's getter gives,
    // not an equal copy.
    EXPECT_EQ(chosen, set);
}

TEST(BumpVectorOffset, WrapsNowhereAndClampsOutsideTheByteRange) {
    // In range the table is exact; at -100 the offset for map 0 would be +128 and wrap
    // to -128: it is held at +127 instead.
    EXPECT_EQ(vellix2::BumpVectorOffset(100, 0), -128);
    // The map byte is halved first: 255 / 2 - 64 = 63, and 63 * 100 / 50 = 126.
    EXPECT_EQ(vellix2::BumpVectorOffset(100, 255), 126);
    // 99 * 64 / 50 is 126.72 and the division drops the fraction.
    EXPECT_EQ(vellix2::BumpVectorOffset(-99, 0), 126);
    EXPECT_EQ(vellix2::BumpVectorOffset(-100, 0), 127);
    EXPECT_EQ(vellix2::BumpVectorOffset(1000, 130), 20);
    // 127 / 2 - 64 is -1, so a huge strength falls to the lower limit, while map 128 gives 0 at
    // any strength.
    EXPECT_EQ(vellix2::BumpVectorOffset(INT_MAX, 127), -128);
    EXPECT_EQ(vellix2::BumpVectorOffset(INT_MAX, 128), 0);
}

// ---- Documented examples, plain and vector side by side ----

struct ByteExample {
    int bpp, strength, map, before, plain, vector;
};

TEST(BumpPass, ByteLayoutExamples) {
    // Plain takes (map - 128) * strength / 50 in one step; vector halves the map byte, truncates,
    // then adds twice. For strength 30 and map 200 that is 72 * 30 / 50 = 43 against 36 * 30 / 50
    // = 21, doubled to 42.
    const ByteExample cases[] = {
        {3, 50, 200, 100, 172, 172},  // +72 both
        {3, 50, 201, 100, 173, 172},  // plain +73, vector +72
        {3, 30, 200, 100, 143, 142},  // plain +43, vector +42
        {3, 0, 255, 77, 77, 77},      // strength 0 changes nothing
        {4, 50, 0, 100, 0, 0},        // -128 → clamped to 0
        {4, 100, 255, 200, 255, 255}, {3, 50, 128, 99, 99, 99},
    };
    for (const auto& c : cases) {
        std::uint8_t plain[4] = {static_cast<std::uint8_t>(c.before),
                                 static_cast<std::uint8_t>(c.before),
                                 static_cast<std::uint8_t>(c.before), 0x55};
        std::uint8_t vector[4];
        std::memcpy(vector, plain, 4);
        const std::uint8_t map = static_cast<std::uint8_t>(c.map);
        if (c.bpp == 3) {
            vellix2::BumpPass24(plain, 3, &map, 1, 1, 1, c.strength);
            vellix2::BumpVectorPass24(vector, 3, &map, 1, 1, 1, c.strength);
        } else {
            vellix2::BumpPass32(plain, 4, &map, 1, 1, 1, c.strength);
            vellix2::BumpVectorPass32(vector, 4, &map, 1, 1, 1, c.strength);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(plain[k], c.plain) << c.strength << "/" << c.map;
            EXPECT_EQ(vector[k], c.vector) << c.strength << "/" << c.map;
        }
        if (c.bpp == 4) {
            // The plain pass never touches the fourth byte; the vector pass moves it too.
            EXPECT_EQ(plain[3], 0x55);
            // For strength 50 and map 0 the offset is -64, so 0x55 (85) drops by 128 and is held
            // at 0.
            EXPECT_EQ(vector[3], ModelByte(0x55, ModelT(c.strength, c.map)));
        }
    }
}

struct Example16 {
    bool is565;
    int strength, map;
    // Field values are in their own five- or six-bit scale; top is bit 15 of 5-5-5 and is ignored
    // for 5-6-5.
    int r, g, b, top;  // before
    int plain_r, plain_g, plain_b, plain_top;
    int vec_r, vec_g, vec_b, vec_top;
};

// Values are not masked, so each must fit its field: a 5-5-5 green of 32 would spill into red.
// Example: 5-6-5 with 16, 0, 1 packs to 0x8001.
std::uint16_t Pack16(bool is565, int r, int g, int b, int top) {
    return static_cast<std::uint16_t>(is565 ? (r << 11) | (g << 5) | b
                                            : (top << 15) | (r << 10) | (g << 5) | b);
}

TEST(BumpPass, SixteenBitExamples) {
    // For map 160 at strength 50, plain computes 32 * 31 / 128 = 7, then 7 * 50 / 100 = 3. Vector
    // widens 10 to 80, adds 16 twice and shifts 112 back to 14.
    const Example16 cases[] = {
        // 5-6-5, strength 100, map 255: plain +30 red/blue, +62 green; red 16 → 31 in both;
        // the vector green moves by 252 on its 8-bit scale and reaches 63.
        {true, 100, 255, 16, 0, 1, 0, 31, 62, 31, 0, 31, 63, 31, 0},
        // 5-5-5, strength 50, map 160: plain red +3 (10 → 13), vector 14.
        {false, 50, 160, 10, 10, 10, 0, 13, 13, 13, 0, 14, 14, 14, 0},
        // Map 128: plain leaves the pixel alone (top bit kept); vector 5-5-5 clears it.
        {false, 50, 128, 7, 8, 9, 1, 7, 8, 9, 1, 7, 8, 9, 0},
        // Map 0 at strength 100 darkens every field to 0.
        {true, 100, 0, 31, 63, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::uint16_t plain = Pack16(c.is565, c.r, c.g, c.b, c.top);
        std::uint16_t vector = plain;
        const std::uint8_t map = static_cast<std::uint8_t>(c.map);
        if (c.is565) {
            vellix2::BumpPass16(reinterpret_cast<std::uint8_t*>(&plain), 2, &map, 1, 1, 1,
                                c.strength, 0xF800, 0x07E0, 0x001F);
            vellix2::BumpVectorPass565(reinterpret_cast<std::uint8_t*>(&vector), 2, &map, 1, 1, 1, c.strength);
        } else {
            vellix2::BumpPass16(reinterpret_cast<std::uint8_t*>(&plain), 2, &map, 1, 1, 1,
                                c.strength, 0x7C00, 0x03E0, 0x001F);
            vellix2::BumpVectorPass555(reinterpret_cast<std::uint8_t*>(&vector), 2, &map, 1, 1, 1, c.strength);
        }
        EXPECT_EQ(plain, Pack16(c.is565, c.plain_r, c.plain_g, c.plain_b, c.plain_top))
            << c.strength << "/" << c.map;
        EXPECT_EQ(vector, Pack16(c.is565, c.vec_r, c.vec_g, c.vec_b, c.vec_top))
            << c.strength << "/" << c.map;
    }
}

TEST(BumpPass, PlainPassesEqualModelOnRandomImages) {
    // Red-on-top and blue-on-top layouts, and an unusual one with a 4-bit field.
    const DWORD layouts[][3] = {
        {0xF800, 0x07E0, 0x001F}, {0x001F, 0x03E0, 0x7C00}, {0x000F, 0x00F0, 0x3F00}};
    vxtest::Rng rng(5);
    for (int strength : kStrengths) {
        for (const auto& masks : layouts) {
            Image dst(13, 4, 2, 3, rng), map(13, 4, 1, 2, rng);
            Image want = dst;
            // The model rebuilds a pixel from its three masks, so bits outside them are cleared,
            // except under map 128, which leaves the whole pixel alone.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 13; ++x)
                    ModelPlain16(want.at(x, y), masks, strength, *map.at(x, y));
            vellix2::BumpPass16(dst.at(0, 0), dst.pitch, map.at(0, 0), map.pitch, 13, 4, strength,
                                masks[0], masks[1], masks[2]);
            ASSERT_EQ(dst.bytes, want.bytes) << strength << " " << masks[0];
        }
        for (int bpp : {3, 4}) {
            Image dst(11, 3, bpp, 5, rng), map(11, 3, 1, 1, rng);
            // The model changes three bytes per pixel, so the 32-bit pass must keep the fourth as
            // it was.
            Image want = dst;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 11; ++x)
                    ModelPlainBytes(want.at(x, y), bpp, strength, *map.at(x, y));
            (bpp == 3 ? vellix2::BumpPass24 : vellix2::BumpPass32)(
                dst.at(0, 0), dst.pitch, map.at(0, 0), map.pitch, 11, 3, strength);
            ASSERT_EQ(dst.bytes, want.bytes) << strength << " " << bpp;
        }
    }
}

TEST(BumpPass, EightBitBandsSelectRows) {
    // Row r maps every index p to p + 10 r; row 3 (the identity band) stays put.
    std::uint8_t rows[7][256];
    // High indices wrap in the cast, which does no harm: only entry 100 is looked up, and its
    // largest result is 160.
    for (int r = 0; r < 7; ++r)
        for (int p = 0; p < 256; ++p)
            rows[r][p] = static_cast<std::uint8_t>(r == 3 ? p : p + 10 * r);
    // Both ends of each 36-wide band are listed. 252 / 36 would be 7, so 252 to 255 check that the
    // last band is held at 6.
    const int maps[] = {0,   35,  36,  71,  72,  107, 108, 127, 128,
                        143, 144, 179, 180, 215, 216, 252, 255};
    // Paired with maps by position, so both arrays must keep the same length.
    const int want_row[] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 6, 6, 6};
    const int n = sizeof(maps) / sizeof(maps[0]);
    std::uint8_t map[n], dst[n];
    for (int i = 0; i < n; ++i) {
        map[i] = static_cast<std::uint8_t>(maps[i]);
        dst[i] = 100;
    }
    vellix2::BumpPass8(dst, n, map, n, n, 1, rows);
    for (int i = 0; i < n; ++i) {
        const int r = want_row[i];
        // Row 3 is the identity, not p + 30, so it needs its own expected value.
        EXPECT_EQ(dst[i], r == 3 ? 100 : 100 + 10 * r) << "map " << maps[i];
    }
}

}  // namespace
