// Masked shadow passes on plain memory: the documented examples as a table, and every
// pass against a scalar model for widths 1 to 70.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/simd_tier.h"
#include "kernels/set_walk.h"
#include "support/test_surfaces.h"

namespace {

// One row is a single pixel run through the pass. `masks` are in red, green, blue order, and
// `key`, `mask_pixel`, `before` and `after` are raw pixel values of which the low `bpp` bytes are
// used.
struct Example {
    const char* what;
    int bpp;
    std::uint32_t masks[3];
    std::uint32_t key, mask_pixel, before;
    int strength;
    std::uint32_t after;
};

std::uint32_t P565(int r, int g, int b) {
    // The components are not clamped, so r and b must be 0 to 31 and g 0 to 63, or they run into
    // their neighbours.
    return (r << 11) | (g << 5) | b;
}

TEST(ShadowMaskPass, Examples) {
    // The first row by hand: strength 50 gives f = (50 * 256) / 100 = 128, so 31 becomes 31 * 128
    // >> 8 = 15, 63 becomes 31 and 1 becomes 0. Each component rounds down by itself.
    const Example cases[] = {
        {"50% at 5-6-5", 2, {0xF800, 0x07E0, 0x001F}, 0, 1, P565(31, 63, 1), 50, P565(15, 31, 0)},
        {"strength 0 keeps", 2, {0xF800, 0x07E0, 0x001F}, 0, 1, P565(9, 40, 3), 0, P565(9, 40, 3)},
        {"key pixel untouched",
         2,
         {0xF800, 0x07E0, 0x001F},
         5,
         5,
         P565(31, 63, 31),
         50,
         P565(31, 63, 31)},
        {"5-5-5 top bit kept", 2, {0x7C00, 0x03E0, 0x001F}, 0, 1, 0x8000 | 0x7FFF, 100, 0x8000},
        {"key differs only outside RGB",
         2,
         {0x7C00, 0x03E0, 0x001F},
         0x0005,
         0x8005,
         0x7FFF,
         100,
         0x7FFF},
        {"key with bits outside RGB never matches",
         2,
         {0x7C00, 0x03E0, 0x001F},
         0x8005,
         0x8005,
         0x7FFF,
         100,
         0},
        {"32-bit fourth byte kept",
         4,
         {0xFF0000, 0x00FF00, 0x0000FF},
         0,
         1,
         0xAA804020,
         50,
         0xAA402010},
        {"24-bit", 3, {0xFF0000, 0x00FF00, 0x0000FF}, 0, 1, 0x00FF8001, 50, 0x007F4000},
        {"strength below 0 acts as 0",
         4,
         {0xFF0000, 0x00FF00, 0x0000FF},
         0,
         1,
         0x11FF8001,
         -40,
         0x11FF8001},
        {"strength above 100 acts as 100",
         4,
         {0xFF0000, 0x00FF00, 0x0000FF},
         0,
         1,
         0x11FF8001,
         250,
         0x11000000},
        {"strength 99: f = 2", 3, {0xFF0000, 0x00FF00, 0x0000FF}, 0, 1, 0x00FFFFFF, 99, 0x00010101},
    };
    for (const auto& c : cases) {
        // Two spare bytes leave room for the guard at dst[bpp] even for a four-byte pixel.
        std::uint8_t dst[4 + 2] = {}, mask[4] = {};
        // Copying the first `bpp` bytes takes the low bytes of the value, which holds on a
        // little-endian host.
        std::memcpy(dst, &c.before, static_cast<std::size_t>(c.bpp));
        std::memcpy(mask, &c.mask_pixel, static_cast<std::size_t>(c.bpp));
        dst[c.bpp] = 0xEE;  // guard
        vellix2::ShadowMaskPass(dst, 4, mask, 4, 1, 1, c.bpp, c.masks[0], c.masks[1], c.masks[2],
                                c.key, c.strength);
        // Starts at 0 so that the bytes a two- or three-byte pixel does not fill compare equal to
        // the zeros in the table.
        std::uint32_t after = 0;
        std::memcpy(&after, dst, static_cast<std::size_t>(c.bpp));
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(dst[c.bpp], 0xEE) << c.what;
    }
}

// Builds the value low byte first from single bytes, so it works for three-byte pixels and at odd
// addresses, where the odd pitches put them.
std::uint32_t Load(const std::uint8_t* p, int bpp) {
    std::uint32_t v = 0;
    for (int i = 0; i < bpp; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

// One test instance per tier: the tier's pass, and the dispatched one with the tier as
// the cap.
class ShadowMaskAtTier : public testing::TestWithParam<vxtest::TierCase> {
protected:
    void SetUp() override {
        const vellix2::ShadowMaskRows* rows = nullptr;
        VX_ROWS_OR_SKIP(rows, vellix2::ShadowMaskRowsGetters, GetParam());
        // `rows` is captured by value because the local pointer ends with SetUp while the test
        // body calls the lambda later.
        passes[0] = [rows](std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                           std::ptrdiff_t mask_pitch, int width, int height, int bpp,
                           std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t key,
                           int strength) {
            vellix2::ShadowMaskPassOf(*rows, dst, dst_pitch, mask, mask_pitch, width, height, bpp,
                                      r, g, b, key, strength);
        };
        vellix2::CapSimdTier(GetParam().tier);
    }
    // Raises the cap again, so that a low tier's limit does not carry over into the tests that run
    // next.
    void TearDown() override { vellix2::CapSimdTier(vellix2::kTopSimdTier); }
    // The set's rows, and the pass the frames run with the set as the cap.
    std::function<std::remove_pointer_t<vellix2::ShadowMaskPassFn>> passes[2] = {
        nullptr, vellix2::ShadowMaskPass};
};

INSTANTIATE_TEST_SUITE_P(Tiers, ShadowMaskAtTier, testing::ValuesIn(vxtest::kTierCases),
                         vxtest::TierName);

// Every width from 1 to 70, odd pitches with guard bytes after each row.
TEST_P(ShadowMaskAtTier, EqualsModelForEveryWidth) {
    struct Format {
        int bpp;
        std::uint32_t masks[3];
    } formats[] = {
        {2, {0xF800, 0x07E0, 0x001F}},
        {2, {0x7C00, 0x03E0, 0x001F}},
        {2, {0x000F, 0x00F0, 0x0F00}},
        {3, {0xFF0000, 0x00FF00, 0x0000FF}},
        {4, {0xFF0000, 0x00FF00, 0x0000FF}},
        {4, {0x3FF00000, 0x000FFC00, 0x000003FF}},
        {4, {0xFF000000, 0x00FF0000, 0x0000FF00}},
    };
    for (const auto& pass : passes) {
        // Seeded anew for each pass, so both see the same surfaces, keys and strengths.
        vxtest::Rng rng(11);
        for (const auto& fmt : formats) {
            for (int w = 1; w <= 70; ++w) {
                const int strength =
                    static_cast<int>(rng.Next() % 131) - 15;  // some outside 0..100
                const int h = 1 + static_cast<int>(rng.Next() % 3), bpp = fmt.bpp;
                // Each row, the last one included, is followed by 1 to 6 spare bytes: 5 pixels of
                // 3 bytes get a pitch of 16 to 21. They hold random values and are compared too.
                const std::ptrdiff_t dp = w * bpp + 1 + static_cast<int>(rng.Next() % 6);
                const std::ptrdiff_t mp = w * bpp + 1 + static_cast<int>(rng.Next() % 4);
                std::vector<std::uint8_t> dst(static_cast<std::size_t>(dp * h)),
                    mask(static_cast<std::size_t>(mp * h));
                for (auto& b : dst) b = rng.Byte();
                const std::uint32_t rgb = fmt.masks[0] | fmt.masks[1] | fmt.masks[2];
                // The key is kept inside the RGB bits, because the model compares it with a masked
                // pixel and a key with other bits could never match.
                const std::uint32_t key = rng.Next() & rgb;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // Half the mask pixels are the key, some with stray bits outside RGB.
                        std::uint32_t v = rng.Next() % 2 ? key | (rng.Next() & ~rgb) : rng.Next();
                        for (int i = 0; i < bpp; ++i)
                            mask[static_cast<std::size_t>(y * mp + x * bpp + i)] =
                                static_cast<std::uint8_t>(v >> (8 * i));
                    }
                // The model works on a copy, so key pixels and guard bytes are expected to stay
                // exactly as they were.
                std::vector<std::uint8_t> want = dst;
                const int s = strength < 0 ? 0 : (strength > 100 ? 100 : strength);
                // f runs from 256 at strength 0, where the shift by 8 gives the component back
                // unchanged, to 0 at strength 100. Strength 33 gives 67 * 256 / 100 = 171.
                const std::uint64_t f = static_cast<std::uint64_t>(((100 - s) * 256) / 100);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        if ((Load(&mask[static_cast<std::size_t>(y * mp + x * bpp)], bpp) & rgb) ==
                            key)
                            continue;
                        std::uint8_t* p = &want[static_cast<std::size_t>(y * dp + x * bpp)];
                        const std::uint32_t d = Load(p, bpp);
                        std::uint32_t out = d & ~rgb;
                        for (int k = 0; k < 3; ++k) {
                            // Finds the lowest set bit, 5 for 0x07E0. A mask of 0 would never end
                            // the loop, so a format added to the table needs three non-zero masks.
                            int shift = 0;
                            while (!((fmt.masks[k] >> shift) & 1)) ++shift;
                            // The component is scaled at bit 0 and then moved back, so the
                            // fraction is dropped and cannot spill into the component below.
                            out |= static_cast<std::uint32_t>(
                                       ((((d & fmt.masks[k]) >> shift) * f) >> 8))
                                   << shift;
                        }
                        for (int i = 0; i < bpp; ++i)
                            p[i] = static_cast<std::uint8_t>(out >> (8 * i));
                    }
                // Gets the raw `strength`, not the clamped `s`: the pass has to do the clamping
                // itself to equal the model.
                pass(dst.data(), dp, mask.data(), mp, w, h, bpp, fmt.masks[0], fmt.masks[1],
                     fmt.masks[2], key, strength);
                ASSERT_EQ(dst, want) << "bpp " << bpp << " mask " << fmt.masks[0] << " width " << w
                                     << " strength " << strength;
            }
        }
    }
}

TEST_P(ShadowMaskAtTier, TwoByteKeyAboveSixteenBitsNeverMatches) {
    for (const auto& pass : passes) {
        // Nine two-byte pixels are 18 bytes, one pixel more than a 16-byte vector holds, so a pass
        // working in such steps has a remainder to handle.
        std::uint16_t dst[9], mask[9];
        for (int i = 0; i < 9; ++i) {
            dst[i] = 0xFFFF;
            mask[i] = 0x0005;
        }
        // The low 16 bits of the key equal each mask pixel. A pass that cut 0x10005 down to 0x0005
        // would match and leave 0xFFFF, where full strength without a match gives 0.
        pass(reinterpret_cast<std::uint8_t*>(dst), 18, reinterpret_cast<std::uint8_t*>(mask), 18, 9,
             1, 2, 0xF800, 0x07E0, 0x001F, 0x10005, 100);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(dst[i], 0);
    }
}

}  // namespace
