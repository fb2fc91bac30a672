// The palette laid out for the vector nearest-colour searches, and the row loop they
// share. Included only by the instruction-set files; internal linkage throughout.
#ifndef VELLIX2_BUMP_PALETTE_PLANES_H
#define VELLIX2_BUMP_PALETTE_PLANES_H

#include <cstdint>

namespace vellix2 {
namespace {

// Red and green of each entry as a pair of 16-bit lanes, blue paired with 0, so that
// one multiply-add of a difference with itself gives dr² + dg², and another db².
struct BumpPalettePlanes {
    alignas(32) std::int16_t rg[512];
    alignas(32) std::int16_t b0[512];

    void Fill(const std::uint8_t* entries) {
        for (int i = 0; i < 256; ++i) {
            rg[2 * i] = entries[4 * i];
            rg[2 * i + 1] = entries[4 * i + 1];
            b0[2 * i] = entries[4 * i + 2];
            b0[2 * i + 1] = 0;
        }
    }
};

inline int ClampComponent(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

template <class Nearest>
void BuildBumpPaletteRowsWith(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256],
                              Nearest nearest) {
    for (int j = 0; j < 256; ++j) {
        const std::uint8_t* e = entries + 4 * j;
        rows[3][j] = static_cast<std::uint8_t>(j);
        for (int r = 0; r < 7; ++r) {
            if (r == 3) continue;
            const int delta = (r - 3) * step;
            rows[r][j] = static_cast<std::uint8_t>(nearest(ClampComponent(e[0] + delta),
                                                           ClampComponent(e[1] + delta),
                                                           ClampComponent(e[2] + delta)));
        }
    }
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_BUMP_PALETTE_PLANES_H
