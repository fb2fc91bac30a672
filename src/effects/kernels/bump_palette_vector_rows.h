// The vector nearest-colour search of the bump palette tables, written once over the
// vector operations of kernels/simd_*.h and instantiated by
// bump_palette_kernels_{sse2,avx2,avx512}.cpp; internal linkage throughout.
#ifndef VELLIX2_BUMP_PALETTE_VECTOR_ROWS_H
#define VELLIX2_BUMP_PALETTE_VECTOR_ROWS_H

#include <cstdint>

#include "effects/kernels/bump_palette_kernels.h"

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

// The entry nearest to (red, green, blue): every lane keeps (distance << 8) | index of
// the nearest entry it has seen, two vectors of entries per step; the smallest key wins,
// so among equally near entries the lowest index.
template <class Ops>
int NearestPaletteIndexWith(const BumpPalettePlanes& planes, int red, int green, int blue) {
    using V = typename Ops::V;
    constexpr int kLanes = Ops::kBytes / 4;
    const V trg = Ops::Splat32(static_cast<std::uint32_t>((green << 16) | red));
    const V tb = Ops::Splat32(static_cast<std::uint32_t>(blue));
    const V step = Ops::Splat32(2 * kLanes);
    const auto keys = [&](int e, V index) {
        const V rg = Ops::Sub16(Ops::Load(planes.rg + 2 * e), trg);
        const V b = Ops::Sub16(Ops::Load(planes.b0 + 2 * e), tb);
        const V d = Ops::Add32(Ops::Madd16(rg, rg), Ops::Madd16(b, b));
        return Ops::Or(Ops::template Slli32<8>(d), index);
    };
    V i0 = Ops::Iota32();
    V i1 = Ops::Add32(i0, Ops::Splat32(kLanes));
    V best0 = Ops::Splat32(0x7FFFFFFF), best1 = best0;
    for (int e = 0; e < 256; e += 2 * kLanes) {
        best0 = Ops::Min32(best0, keys(e, i0));
        best1 = Ops::Min32(best1, keys(e + kLanes, i1));
        i0 = Ops::Add32(i0, step);
        i1 = Ops::Add32(i1, step);
    }
    return Ops::ReduceMin32(Ops::Min32(best0, best1)) & 0xFF;
}

template <class Ops>
void BuildBumpPaletteRowsVector(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256]) {
    BumpPalettePlanes planes;
    planes.Fill(entries);
    BuildBumpPaletteRowsWith(entries, step, rows, [&](int r, int g, int b) {
        return NearestPaletteIndexWith<Ops>(planes, r, g, b);
    });
}

template <class Ops>
const BumpPaletteRows* BumpPaletteRowsWith() {
    static const BumpPaletteRows rows{BuildBumpPaletteRowsVector<Ops>};
    return &rows;
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_BUMP_PALETTE_VECTOR_ROWS_H
