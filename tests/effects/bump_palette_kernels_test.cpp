// Nearest-colour table builders: every build against a scalar model of the search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/simd_tier.h"
#include "kernels/set_walk.h"
#include "support/test_surfaces.h"

namespace {

// Checks each tier's table builder byte for byte against a plain exhaustive search. The model
// fills seven rows of 256 indices: each row shifts every palette colour by a multiple of the step,
// clamps it and searches for the nearest entry. The parameterised tests take their builder from
// SetUp and run it over generated palettes. The last test calls the single-colour search directly
// with hand-placed ties.
int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// First entry with the smallest squared distance.
int ModelNearest(const std::uint8_t* pal, int r, int g, int b) {
    int best = -1, best_d = 0;
    for (int i = 0; i < 256; ++i) {
        const int dr = pal[4 * i] - r, dg = pal[4 * i + 1] - g, db = pal[4 * i + 2] - b;
        const int d = dr * dr + dg * dg + db * db;
        // The negative start value makes entry 0 the first candidate. The strict comparison then
        // keeps the lowest index when distances are equal.
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

void ModelRows(const std::uint8_t* pal, int step, std::uint8_t rows[7][256]) {
    for (int r = 0; r < 7; ++r)
        for (int j = 0; j < 256; ++j) {
            // Rows 0 to 6 shift by -3 to +3 steps, so step 18 gives -54 to +54 and a negative step
            // reverses the row order.
            const int d = (r - 3) * step;
            // The middle row is the identity, not a search. With duplicates the two differ: in the
            // grey palette entry 6 has the colour of entry 4, so a search would give 4 where this
            // row holds 6.
            rows[r][j] = static_cast<std::uint8_t>(
                r == 3 ? j
                       : ModelNearest(pal, Clamp255(pal[4 * j] + d), Clamp255(pal[4 * j + 1] + d),
                                      Clamp255(pal[4 * j + 2] + d)));
        }
}

enum class Kind { kRandom, kFewColours, kGrey };

void MakePalette(Kind kind, std::uint32_t seed, std::uint8_t pal[1024]) {
    vxtest::Rng rng(seed);
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* e = pal + 4 * i;
        switch (kind) {
            case Kind::kRandom:
                e[0] = rng.Byte(), e[1] = rng.Byte(), e[2] = rng.Byte();
                break;
            case Kind::kFewColours: {  // many duplicates and equidistant pairs
                // Six values of c times two third bytes allow at most 12 colours among 256
                // entries, so repeats are certain.
                const int c = static_cast<int>(rng.Next() % 6) * 51;
                e[0] = static_cast<std::uint8_t>(c);
                e[1] = static_cast<std::uint8_t>(255 - c);
                e[2] = static_cast<std::uint8_t>(rng.Next() % 2 ? 0 : 102);
                break;
            }
            case Kind::kGrey:
                e[0] = e[1] = e[2] = static_cast<std::uint8_t>(i & ~3);  // groups of four equals
                break;
        }
        e[3] = rng.Byte();  // flags play no part
    }
}

// One test instance per tier: the tier's builder, and the chosen one under the tier as
// the cap.
class BumpPaletteAtTier : public testing::TestWithParam<vxtest::TierCase> {
protected:
    void SetUp() override {
        const vellix2::BumpPaletteRows* rows = nullptr;
        VX_ROWS_OR_SKIP(rows, vellix2::BumpPaletteRowsGetters, GetParam());
        build = rows->build;
    }
    vellix2::BumpPaletteRowsBuilder build = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Tiers, BumpPaletteAtTier, testing::ValuesIn(vxtest::kTierCases),
                         vxtest::TierName);

TEST_P(BumpPaletteAtTier, ChosenBuilderIsTheTiers) {
    vellix2::CapSimdTier(GetParam().tier);
    const vellix2::BumpPaletteRowsBuilder chosen = vellix2::ChooseBumpPaletteRows().build;
    // The cap outlives this test, so it is raised again before the check.
    vellix2::CapSimdTier(vellix2::kTopSimdTier);
    EXPECT_EQ(chosen, build);
}

TEST_P(BumpPaletteAtTier, EqualsTheModel) {
    for (Kind kind : {Kind::kRandom, Kind::kFewColours, Kind::kGrey}) {
        std::uint8_t pal[1024];
        MakePalette(kind, static_cast<std::uint32_t>(kind) + 3, pal);
        // Step 0 still searches in six rows, folding duplicates to their lowest index. Steps of
        // ±255 drive every channel outside the middle row to 0 or 255.
        for (int step : {0, 1, 18, 36, -18, 255, -255}) {
            std::uint8_t want[7][256];
            ModelRows(pal, step, want);
            std::uint8_t got[7][256];
            // A byte the builder leaves unwritten stays 0xCC and mismatches unless 204 is the
            // expected index.
            std::memset(got, 0xCC, sizeof(got));
            build(pal, step, got);
            ASSERT_EQ(0, std::memcmp(got, want, sizeof(got)))
                << "kind " << static_cast<int>(kind) << " step " << step;
        }
    }
}

TEST(NearestPaletteIndex, LowestIndexWinsTies) {
    std::uint8_t pal[1024];
    for (int i = 0; i < 256; ++i) {
        pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = 200;
        pal[4 * i + 3] = 0;
    }
    // Entries 7 and 9 lie at distance 3 × 10² from (50, 50, 50); so does entry 12 on the
    // other side. Entry 7 wins.
    for (int i : {7, 9}) pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = 40;
    // Bytes 48 to 50 are the colour of entry 12.
    pal[48] = pal[49] = pal[50] = 60;
    EXPECT_EQ(vellix2::NearestPaletteIndex(pal, 50, 50, 50), 7);
    EXPECT_EQ(vellix2::NearestPaletteIndex(pal, 60, 60, 60), 12);
    EXPECT_EQ(vellix2::NearestPaletteIndex(pal, 255, 255, 255), 0);  // all 200s tie: index 0
}

}  // namespace
