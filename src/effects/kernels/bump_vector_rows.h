// The image loop shared by the SSE2 and AVX2 bump passes. Included only by the
// instruction-set files; everything here has internal linkage so that each file keeps
// the copy compiled for its own instruction set.
//
// A row is cut into chunks. For each chunk the map bytes become signed offsets t in a
// small buffer (vector arithmetic, or the scalar table for strengths the 16-bit
// arithmetic cannot hold), then the apply row moves every component by 2t. Rows only
// ever run over whole blocks; the ragged end of a row is copied into a block-sized
// buffer, processed there and copied back, so nothing outside the row is read or
// written and no row function handles a tail of its own.
#ifndef VELLIX2_BUMP_VECTOR_ROWS_H
#define VELLIX2_BUMP_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "effects/kernels/bump_kernels.h"

namespace vellix2 {
namespace {

// Apply row: moves the pixels of dst by their offsets; n is a multiple of the block.
using BumpApplyRow = void (*)(std::uint8_t* dst, const std::int8_t* t, int n);
// Offsets row: t[i] from map[i] for |strength| <= kArithmeticStrength; n is a multiple
// of the block.
using BumpOffsetsRow = void (*)(const std::uint8_t* map, std::int8_t* t, int n, int strength);

// Up to this strength (strength × 64 fits 16 bits) the offsets are computed in vector
// registers: t = saturate8(strength × (map / 2 − 64) / 50), the division by 50 done as
// a multiply-high by 20972 and a shift by 4, exact for every 16-bit product.
constexpr int kArithmeticStrength = 511;
constexpr int kDivide50Magic = 20972;
constexpr int kChunk = 256;

template <int kBpp, int kBlock, BumpApplyRow Apply, int kOffsetsBlock, BumpOffsetsRow Offsets>
void RunBumpVectorPass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                       std::ptrdiff_t map_pitch, int width, int height, int strength) {
    static_assert(kChunk % kBlock == 0 && kChunk % kOffsetsBlock == 0, "whole blocks per chunk");
    alignas(32) std::int8_t t[kChunk + 64] = {};
    std::int8_t table[256];
    const bool arithmetic = strength >= -kArithmeticStrength && strength <= kArithmeticStrength;
    if (!arithmetic) BuildBumpVectorOffsets(strength, table);

    for (int y = 0; y < height; ++y, dst += dst_pitch, map += map_pitch) {
        for (int x0 = 0; x0 < width; x0 += kChunk) {
            const int n = width - x0 < kChunk ? width - x0 : kChunk;
            const std::uint8_t* m = map + x0;
            if (arithmetic) {
                const int full = n - n % kOffsetsBlock;
                if (full) Offsets(m, t, full, strength);
                if (full < n) {
                    alignas(32) std::uint8_t rest[kOffsetsBlock] = {};
                    std::memcpy(rest, m + full, static_cast<std::size_t>(n - full));
                    Offsets(rest, t + full, kOffsetsBlock, strength);
                }
            } else {
                for (int i = 0; i < n; ++i) t[i] = table[m[i]];
            }

            std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(x0) * kBpp;
            const int full = n - n % kBlock;
            if (full) Apply(d, t, full);
            if (full < n) {
                const std::size_t bytes = static_cast<std::size_t>(n - full) * kBpp;
                alignas(32) std::uint8_t rest[kBlock * kBpp] = {};
                std::memcpy(rest, d + static_cast<std::ptrdiff_t>(full) * kBpp, bytes);
                Apply(rest, t + full, kBlock);
                std::memcpy(d + static_cast<std::ptrdiff_t>(full) * kBpp, rest, bytes);
            }
        }
    }
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_BUMP_VECTOR_ROWS_H
