// Masked shadow pass on plain memory: the documented examples as a table, and random
// images of every pixel size against a scalar model.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/kernels/shadow_mask_kernels.h"
#include "support/test_surfaces.h"

namespace {

struct Example {
    const char* what;
    int bpp;
    std::uint32_t masks[3];
    std::uint32_t key, mask_pixel, before;
    int strength;
    std::uint32_t after;
};

const std::uint32_t k565[3] = {0xF800, 0x07E0, 0x001F};
const std::uint32_t k555[3] = {0x7C00, 0x03E0, 0x001F};
const std::uint32_t k888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

std::uint32_t P565(int r, int g, int b) {
    return (r << 11) | (g << 5) | b;
}

TEST(ShadowMaskPass, Examples) {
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
        std::uint8_t dst[4 + 2] = {}, mask[4] = {};
        std::memcpy(dst, &c.before, static_cast<std::size_t>(c.bpp));
        std::memcpy(mask, &c.mask_pixel, static_cast<std::size_t>(c.bpp));
        dst[c.bpp] = 0xEE;  // guard
        vellix2::ShadowMaskPass(dst, 4, mask, 4, 1, 1, c.bpp, c.masks[0], c.masks[1], c.masks[2],
                                c.key, c.strength);
        std::uint32_t after = 0;
        std::memcpy(&after, dst, static_cast<std::size_t>(c.bpp));
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(dst[c.bpp], 0xEE) << c.what;
    }
}

std::uint32_t Load(const std::uint8_t* p, int bpp) {
    std::uint32_t v = 0;
    for (int i = 0; i < bpp; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

TEST(ShadowMaskPass, RandomImagesEqualModel) {
    struct Format {
        int bpp;
        const std::uint32_t* masks;
    } formats[] = {{2, k565}, {2, k555}, {3, k888}, {4, k888}};
    vxtest::Rng rng(11);
    for (const auto& fmt : formats) {
        for (int strength : {0, 13, 50, 99, 100}) {
            const int w = 23, h = 5, bpp = fmt.bpp;
            const std::ptrdiff_t dp = w * bpp + 3, mp = w * bpp + 1;
            std::vector<std::uint8_t> dst(static_cast<std::size_t>(dp * h)),
                mask(static_cast<std::size_t>(mp * h));
            for (auto& b : dst) b = rng.Byte();
            const std::uint32_t rgb = fmt.masks[0] | fmt.masks[1] | fmt.masks[2];
            const std::uint32_t key = rng.Next() & rgb;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Half the mask pixels are the key, some with stray bits outside RGB.
                    std::uint32_t v = rng.Next() % 2 ? key | (rng.Next() & ~rgb) : rng.Next();
                    for (int i = 0; i < bpp; ++i)
                        mask[static_cast<std::size_t>(y * mp + x * bpp + i)] =
                            static_cast<std::uint8_t>(v >> (8 * i));
                }
            std::vector<std::uint8_t> want = dst;
            const std::uint32_t f = static_cast<std::uint32_t>(((100 - strength) * 256) / 100);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if ((Load(&mask[static_cast<std::size_t>(y * mp + x * bpp)], bpp) & rgb) == key)
                        continue;
                    std::uint8_t* p = &want[static_cast<std::size_t>(y * dp + x * bpp)];
                    const std::uint32_t d = Load(p, bpp);
                    std::uint32_t out = d & ~rgb;
                    for (int k = 0; k < 3; ++k) {
                        int shift = 0;
                        while (!((fmt.masks[k] >> shift) & 1)) ++shift;
                        out |= ((((d & fmt.masks[k]) >> shift) * f) >> 8) << shift;
                    }
                    for (int i = 0; i < bpp; ++i) p[i] = static_cast<std::uint8_t>(out >> (8 * i));
                }
            vellix2::ShadowMaskPass(dst.data(), dp, mask.data(), mp, w, h, bpp, fmt.masks[0],
                                    fmt.masks[1], fmt.masks[2], key, strength);
            ASSERT_EQ(dst, want) << bpp << " " << strength;
        }
    }
}

}  // namespace
