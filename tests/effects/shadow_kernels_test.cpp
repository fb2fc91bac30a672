// Shadow passes on plain memory, against a scalar model written here: bytes scaled by
// an 8.8 factor, 16-bit fields scaled by trunc(k * (1 - s / 100)), the stipple parity.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/kernels/shadow_kernels.h"
#include "kernels/simd_tier.h"
#include "kernels/set_walk.h"
#include "support/test_surfaces.h"

namespace {

using namespace vellix2;

// Runs the shadow rows and passes on guarded images and compares the results, byte by byte or
// pixel by pixel, with values worked out from an untouched copy or from the coordinates. The
// parameterised tests repeat for each SIMD tier: RowsOfTier supplies the row set handed to a pass,
// and null selects the plain rows. Sixteen-bit darkening has two forms, a 65536-entry table and a
// computed form that PrepareShadow16Arith can decline, and both are held to Model16. The tier cap
// outlives the call that sets it, so a test that lowers it has to raise it again.
constexpr std::uint8_t kGuard = 0xA5;

// An image with `guard` bytes after each row (pitch = row bytes + guard, odd when the
// guard is odd) filled with a sentinel, so writes past a row are caught.
struct Image {
    int width, height, bpp;
    // Must stay declared before bytes: members are initialised in declaration order, and the size
    // of bytes is computed from pitch.
    std::ptrdiff_t pitch;
    std::vector<std::uint8_t> bytes;
    // The extra byte in the allocation is a guard in front of row 0. With width 3, 4 bytes per
    // pixel and guard 5 the pitch is 17, so three rows take 52 bytes and row 1 starts at index 18.
    Image(int w, int h, int bytes_per_pixel, int guard, std::uint32_t seed)
        : width(w),
          height(h),
          bpp(bytes_per_pixel),
          pitch(w * bytes_per_pixel + guard),
          bytes(static_cast<std::size_t>(pitch) * h + 1, kGuard) {
        vxtest::Rng rng(seed);
        // Only pixel bytes are randomised. The leading byte and the gaps after the rows keep the
        // sentinel that GuardsIntact looks for.
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w * bpp; ++i) bytes[1 + y * pitch + i] = rng.Byte();
    }
    // Starts one byte in, so 16-bit pixels sit at odd addresses too.
    std::uint8_t* first() { return bytes.data() + 1; }
    // The index i counts bytes, not pixels, so a 16-bit pixel x is read as bytes 2 * x and 2 * x +
    // 1.
    std::uint8_t at(int y, int i) const { return bytes[1 + y * pitch + i]; }
    // Covers the byte before row 0 and the gap after each row, the last one included. With a guard
    // of 0 there are no gaps, and only the leading byte is checked.
    bool GuardsIntact() const {
        if (bytes[0] != kGuard) return false;
        for (int y = 0; y < height; ++y)
            for (std::ptrdiff_t i = width * bpp; i < pitch; ++i)
                if (bytes[1 + y * pitch + i] != kGuard) return false;
        return true;
    }
};

// ---- Models.

int ModelFactor(int strength) {
    // Multiplying before the integer division keeps the precision: strength 99 gives 256 / 100 =
    // 2, where dividing first would give 0. Strength 0 gives 256, which the later shift by 8 turns
    // into an exact identity.
    return ((100 - strength) * 256) / 100;
}

std::uint8_t ModelByte(std::uint8_t b, int strength) {
    return static_cast<std::uint8_t>((b * ModelFactor(strength)) >> 8);
}

// Fields decomposed per value; bits above the three fields come out 0.
std::uint16_t Model16(unsigned v, int strength, int wh, int wm, int wl) {
    // The tests pass this same expression to BuildShadowTable16 and PrepareShadow16Arith. Keep
    // them alike, since the product is truncated and a factor differing in its last bit could move
    // a result across an integer. At strength 37 a field of 31 becomes 19.53, hence 19.
    const double factor = 1.0 - strength / 100.0;
    auto scale = [&](unsigned k) { return static_cast<unsigned>(static_cast<int>(k * factor)); };
    const unsigned low = v & ((1u << wl) - 1);
    const unsigned mid = (v >> wl) & ((1u << wm) - 1);
    const unsigned high = (v >> (wl + wm)) & ((1u << wh) - 1);
    return static_cast<std::uint16_t>(scale(low) | scale(mid) << wl | scale(high) << (wl + wm));
}

// The rows of one tier (null: the plain rows only, as the frames run them with the gate
// closed).
const ShadowRows* RowsOfTier(SimdTier tier) {
    return tier == SimdTier::kPlain ? nullptr : vellix2::ShadowRowsGetters(tier);
}

struct VectorSet {
    const char* name;
    const ShadowRows* rows;
};

// One test instance per tier.
class ShadowRowsAtTier : public testing::TestWithParam<vxtest::TierCase> {
protected:
    void SetUp() override {
        VX_SKIP_UNLESS_TIER(GetParam());
        if (GetParam().tier != SimdTier::kPlain && !RowsOfTier(GetParam().tier))
            GTEST_SKIP() << "this build has no " << GetParam().name << " rows";
    }
    std::vector<VectorSet> Sets() const { return {{GetParam().name, RowsOfTier(GetParam().tier)}}; }
};

INSTANTIATE_TEST_SUITE_P(Tiers, ShadowRowsAtTier, testing::ValuesIn(vxtest::kTierCases),
                         vxtest::TierName);

// The frames take the rows of the best tier the cap allows.
TEST_P(ShadowRowsAtTier, DispatchTakesTheTiersRows) {
    vellix2::CapSimdTier(GetParam().tier);
    const ShadowRows& chosen = ChooseShadowRows();
    vellix2::CapSimdTier(vellix2::kTopSimdTier);
    if (GetParam().tier == SimdTier::kPlain) {
        EXPECT_EQ(&chosen, vellix2::ShadowRowsPlain());
        EXPECT_EQ(chosen.bytes, &ShadowRowBytesPlain);
        EXPECT_EQ(chosen.row16, &ShadowRow16ArithPlain);
    } else {
        EXPECT_EQ(&chosen, RowsOfTier(GetParam().tier));
    }
}

TEST_P(ShadowRowsAtTier, FactorAndExtremes) {
    EXPECT_EQ(ShadowFactor(0), 256);
    EXPECT_EQ(ShadowFactor(50), 128);
    EXPECT_EQ(ShadowFactor(99), 2);
    for (const VectorSet& set : Sets()) {
        SCOPED_TRACE(set.name);
        // Both buffers hold one row of 16 pixels: 64 bytes at 4 bytes per pixel, then 48 at 3. In
        // the second, 200 * 128 >> 8 gives 100.
        std::vector<std::uint8_t> row(64, 255);
        ShadowPassBytes(row.data(), 64, 16, 1, 4, 99, set.rows);
        for (std::uint8_t b : row) EXPECT_EQ(b, 1);  // 255 * 2 >> 8
        std::vector<std::uint8_t> row2(48, 200);
        ShadowPassBytes(row2.data(), 48, 16, 1, 3, 50, set.rows);
        for (std::uint8_t b : row2) EXPECT_EQ(b, 100);
    }
}

// Every width from 1 to 70 at 3 and 4 bytes per pixel, odd pitches.
TEST_P(ShadowRowsAtTier, BytePassMatchesModelAtEveryWidth) {
    const int strengths[] = {0, 1, 26, 50, 77, 99};
    for (const VectorSet& set : Sets()) {
        for (int bpp : {3, 4}) {
            // Rows run from 3 to 280 bytes, which takes in rows shorter than one vector, exact
            // multiples and every kind of leftover tail.
            for (int width = 1; width <= 70; ++width) {
                for (int strength : strengths) {
                    SCOPED_TRACE(testing::Message() << set.name << " bpp " << bpp << " width "
                                                    << width << " strength " << strength);
                    Image img(width, 3, bpp, 5, static_cast<std::uint32_t>(width * 131 + bpp));
                    // The copy owns its own vector, so the in-place pass on img leaves these
                    // source values intact for the model.
                    const Image before = img;
                    ShadowPassBytes(img.first(), img.pitch, width, 3, bpp, strength, set.rows);
                    ASSERT_TRUE(img.GuardsIntact());
                    for (int y = 0; y < 3; ++y)
                        for (int i = 0; i < width * bpp; ++i)
                            ASSERT_EQ(img.at(y, i), ModelByte(before.at(y, i), strength))
                                << "row " << y << " byte " << i;
                }
            }
        }
    }
}

TEST(ShadowKernels, LayoutOfSixteenBitFormats) {
    // The widths are named by bit position, not colour: wh belongs to whichever of red and blue
    // lies on top. They are compared only when ok is true, so the zeros in refused cases carry no
    // expectation.
    struct Case {
        std::uint32_t r, g, b;
        bool ok;
        int wh, wm, wl;
    };
    const Case cases[] = {
        {0xF800, 0x07E0, 0x001F, true, 5, 6, 5},  // 5-6-5, red on top
        {0x001F, 0x07E0, 0xF800, true, 5, 6, 5},  // 5-6-5, blue on top
        {0x7C00, 0x03E0, 0x001F, true, 5, 5, 5},  // 5-5-5
        {0x001F, 0x03E0, 0x7C00, true, 5, 5, 5},
        {0x000F, 0x03F0, 0xFC00, true, 6, 6, 4},         // any packed widths up to 6 bits
        {0xFF0000, 0x00FF00, 0x0000FF, false, 0, 0, 0},  // fields of 8 bits
        {0xF800, 0x03E0, 0x001F, false, 0, 0, 0},        // gap between low and middle
        {0xF000, 0x0F00, 0x00F0, false, 0, 0, 0},        // not from bit 0
        {0xF800, 0x0000, 0x001F, false, 0, 0, 0},        // no middle field
        {0x0000, 0x0000, 0x0000, false, 0, 0, 0},
        {0xFC000, 0x0FC0, 0x003F, false, 0, 0, 0},  // 6-6-6 does not fit 16 bits
        {0x07C0, 0x07E0, 0x001F, false, 0, 0, 0},   // overlapping fields
        {0xF800, 0x07E0, 0x001E, false, 0, 0, 0},   // low field not from bit 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.r << " " << c.g << " " << c.b);
        Shadow16Layout layout{};
        ASSERT_EQ(GetShadow16Layout(c.r, c.g, c.b, &layout), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(layout.high_bits, c.wh);
        EXPECT_EQ(layout.mid_bits, c.wm);
        EXPECT_EQ(layout.low_bits, c.wl);
    }
}

TEST(ShadowKernels, TableMatchesModelForEveryValue) {
    // The 1-1-1 layout is the smallest extreme: at strength 0 its three low bits survive and the
    // 13 above are cleared, while from strength 1 on each field truncates from 0.99 or less to 0.
    const Shadow16Layout layouts[] = {{5, 6, 5}, {5, 5, 5}, {6, 6, 4}, {4, 6, 6}, {1, 1, 1}};
    std::vector<std::uint16_t> table(65536);
    for (const Shadow16Layout& l : layouts) {
        for (int strength : {0, 1, 30, 50, 55, 99}) {
            SCOPED_TRACE(testing::Message()
                         << l.high_bits << l.mid_bits << l.low_bits << " strength " << strength);
            BuildShadowTable16(table.data(), 1.0 - strength / 100.0, l.high_bits, l.mid_bits,
                               l.low_bits);
            // One table buffer serves every layout and strength, so all 65536 entries are checked;
            // an entry the build failed to write would still hold a value from the previous round.
            for (unsigned v = 0; v < 65536; ++v)
                ASSERT_EQ(table[v], Model16(v, strength, l.high_bits, l.mid_bits, l.low_bits))
                    << "value " << v;
        }
    }
    // Written out: 5-6-5 at 50 % takes 31/63/31 to 15/31/15; 5-5-5 at 0 % keeps the
    // fields and clears the top bit.
    BuildShadowTable16(table.data(), 0.5, 5, 6, 5);
    EXPECT_EQ(table[0xFFFF], 0x7BEF);
    BuildShadowTable16(table.data(), 1.0, 5, 5, 5);
    EXPECT_EQ(table[0xFFFF], 0x7FFF);
    EXPECT_EQ(table[0x8000], 0x0000);
    EXPECT_EQ(table[0x1234], 0x1234);
}

TEST(ShadowKernels, TablePassAtOddAddresses) {
    std::vector<std::uint16_t> table(65536);
    BuildShadowTable16(table.data(), 1.0 - 37 / 100.0, 5, 6, 5);
    for (int width = 1; width <= 20; ++width) {
        // Guard 3 makes the pitch 2 * width + 3, which is odd, so the two rows start at addresses
        // of opposite parity and the pass meets both aligned and unaligned pixels.
        Image img(width, 2, 2, 3, static_cast<std::uint32_t>(width));
        const Image before = img;
        ShadowPass16Table(img.first(), img.pitch, width, 2, table.data());
        ASSERT_TRUE(img.GuardsIntact());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x) {
                // The shift binds tighter than the bitwise or, so this joins the low byte with the
                // high byte moved up by 8, the little-endian pixel value.
                const unsigned v = before.at(y, 2 * x) | before.at(y, 2 * x + 1) << 8;
                const unsigned got = img.at(y, 2 * x) | img.at(y, 2 * x + 1) << 8;
                ASSERT_EQ(got, Model16(v, 37, 5, 6, 5));
            }
    }
}

// The computed form stands in for the table only where it equals it for every value.
TEST_P(ShadowRowsAtTier, ArithmeticFormEqualsTableWhereverItIsOffered) {
    const Shadow16Layout layouts[] = {{5, 6, 5}, {5, 5, 5}, {6, 6, 4}};
    for (const Shadow16Layout& l : layouts) {
        // Counts the strengths at which the computed form is accepted. Declining is legitimate for
        // single strengths, so the count is what stops the test from passing with nearly
        // everything declined.
        int offered = 0;
        for (int strength = 0; strength <= 99; ++strength) {
            Shadow16Arith arith;
            // arith is used only after a true result; a declined strength moves on without
            // touching the rows.
            if (!PrepareShadow16Arith(1.0 - strength / 100.0, l, &arith)) continue;
            ++offered;
            SCOPED_TRACE(testing::Message()
                         << l.high_bits << l.mid_bits << l.low_bits << " strength " << strength);
            std::vector<std::uint8_t> all(2 * 65536);
            std::vector<unsigned> expected(65536);
            for (unsigned v = 0; v < 65536; ++v) {
                all[2 * v] = static_cast<std::uint8_t>(v);
                all[2 * v + 1] = static_cast<std::uint8_t>(v >> 8);
                expected[v] = Model16(v, strength, l.high_bits, l.mid_bits, l.low_bits);
            }
            for (const VectorSet& set : Sets()) {
                std::vector<std::uint8_t> px = all;
                // All 65536 values form a single row, so the pitch of 0 is never needed to reach a
                // second one. Each set works on its own copy because the pass overwrites its
                // input.
                ShadowPass16Arith(px.data(), 0, 65536, 1, arith, set.rows);
                for (unsigned v = 0; v < 65536; ++v)
                    ASSERT_EQ(static_cast<unsigned>(px[2 * v] | px[2 * v + 1] << 8), expected[v])
                        << set.name << " value " << v;
            }
        }
        // Strength 0 (factor 1) always takes the table; nearly every other strength
        // gets the computed form, so the vector rows do serve.
        EXPECT_GE(offered, 95);
    }
}

TEST_P(ShadowRowsAtTier, ArithmeticPassMatchesModelAtEveryWidth) {
    const Shadow16Layout layouts[] = {{5, 6, 5}, {5, 5, 5}};
    for (const Shadow16Layout& l : layouts) {
        for (int strength : {1, 33, 50, 99}) {
            Shadow16Arith arith;
            ASSERT_TRUE(PrepareShadow16Arith(1.0 - strength / 100.0, l, &arith));
            for (const VectorSet& set : Sets()) {
                for (int width = 1; width <= 70; ++width) {
                    SCOPED_TRACE(testing::Message()
                                 << set.name << " width " << width << " strength " << strength);
                    Image img(width, 3, 2, 3, static_cast<std::uint32_t>(width * 7 + strength));
                    const Image before = img;
                    ShadowPass16Arith(img.first(), img.pitch, width, 3, arith, set.rows);
                    ASSERT_TRUE(img.GuardsIntact());
                    for (int y = 0; y < 3; ++y)
                        for (int x = 0; x < width; ++x) {
                            const unsigned v = before.at(y, 2 * x) | before.at(y, 2 * x + 1) << 8;
                            const unsigned got = img.at(y, 2 * x) | img.at(y, 2 * x + 1) << 8;
                            ASSERT_EQ(got,
                                      Model16(v, strength, l.high_bits, l.mid_bits, l.low_bits));
                        }
                }
            }
        }
    }
}

// Every set's rows against the plain rows on rows wider than the model tests use.
TEST(ShadowKernels, EverySetAgreesWithThePlainRows) {
    Shadow16Arith arith;
    ASSERT_TRUE(PrepareShadow16Arith(1.0 - 41 / 100.0, Shadow16Layout{5, 6, 5}, &arith));
    const ShadowRows& plain = *vellix2::ShadowRowsPlain();
    for (const vxtest::TierCase& c : vxtest::kTierCases) {
        const ShadowRows* rows = vellix2::ShadowRowsGetters(c.tier);
        if (!rows) continue;
        Image a(64, 4, 4, 1, 99);
        Image b = a;
        for (int y = 0; y < 4; ++y) {
            plain.bytes(a.first() + y * a.pitch, 256, 41 * 2);
            rows->bytes(b.first() + y * b.pitch, 256, 41 * 2);
        }
        EXPECT_EQ(a.bytes, b.bytes) << c.name;
        for (int y = 0; y < 4; ++y) {
            plain.row16(a.first() + y * a.pitch, 128, arith);
            rows->row16(b.first() + y * b.pitch, 128, arith);
        }
        EXPECT_EQ(a.bytes, b.bytes) << c.name;
    }
}

// x + y odd becomes index 0, by surface coordinates: an area starting at x = 1 on row 0
// loses its first pixel, one starting at (0, 0) keeps it.
TEST(ShadowKernels, StippleParityFollowsSurfaceCoordinates) {
    // The surface position of the area's first pixel. The image holds just the area, so the pass
    // can learn the parity only from these two numbers: at (3, 5) the sum is 8 and the first pixel
    // stays, and its right neighbour is cleared.
    struct Case {
        int left, top;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{3, 5}, Case{4, 7}}) {
        for (int width = 1; width <= 9; ++width) {
            SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " width " << width);
            Image img(width, 4, 1, 3, 5);
            // Replaces the random fill with a non-zero constant, because a random 0 would make a
            // kept pixel look like a cleared one.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < width; ++x) img.bytes[1 + y * img.pitch + x] = 0x77;
            ShadowPass8(img.first(), img.pitch, width, 4, c.left, c.top);
            ASSERT_TRUE(img.GuardsIntact());
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(img.at(y, x), ((c.left + x + c.top + y) % 2) ? 0 : 0x77);
        }
    }
    // With no gap and one row, the two pixels are bytes 1 and 2. They stand for x = 1 and x = 2 on
    // row 0, so the sums are 1, which clears, and 2, which keeps the 9.
    Image first(2, 1, 1, 0, 1);
    first.bytes[1] = first.bytes[2] = 9;
    ShadowPass8(first.first(), first.pitch, 2, 1, 1, 0);
    EXPECT_EQ(first.at(0, 0), 0);
    EXPECT_EQ(first.at(0, 1), 9);
}

}  // namespace
