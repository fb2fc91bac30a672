// Vector texture spans: the pixel loop of the 16- and 32-bit triangle rasterisers, with
// the texel addresses of several pixels computed at once (SSE2: 4, AVX2: 8).
// The rasteriser runs them over the whole steps of a span and finishes the ragged tail
// with its own loop; it uses them only where they give its pixels exactly (see
// tex_triangle.cpp): when source and destination memory do not overlap, so the order of
// reads and writes inside a span does not matter.
#ifndef VELLIX2_TEXTURE_KERNELS_TEX_SPAN_H
#define VELLIX2_TEXTURE_KERNELS_TEX_SPAN_H

#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

// One span: texel k (k = 0, 1, ...) lies at column (u + k * du) >> 16 and row
// (v + k * dv) >> 16, in 32-bit wrapping arithmetic with arithmetic shifts; pixel k is
// written at dst + k * pixel size. Requirements: src_pitch in -32768..32767; every
// texel's column and row in -32768..32767; for 16 bits, last_u is the largest texel
// column of the triangle and the texel box is at least 2 columns wide (kept for rows
// that read a texel's neighbour in the same row; the present builds read each texel
// alone).
struct TexSpan {
    const std::uint8_t* src;  // texel (0, 0)
    std::int32_t src_pitch;
    std::uint32_t u, v;
    std::uint32_t du, dv;
    std::uint32_t key;    // keyed rows: 16 bits compare the low 16 bits; 32 bits the whole
                          // key with the texel's top byte cleared
    std::int32_t last_u;  // 16-bit rows
    // Non-zero: the rows may hint the processor to prefetch texel addresses moved by
    // `ahead` bytes (where a later destination row reads), held to the byte offsets
    // box_lo..box_hi from src (the texel box). A hint reads nothing. |ahead| < 2^24.
    std::int32_t ahead;
    std::int32_t box_lo, box_hi;
};

// `count` pixels, a multiple of the build's step.
using TexSpanRow = void (*)(std::uint8_t* dst, const TexSpan& span, int count);

struct TexSpanRows {
    int step;
    TexSpanRow copy16, copy32, key16, key32;
};

// Each instruction set's rows, null where the build or the processor lacks the set. The
// plain getter answers null too: without vector rows the rasteriser runs its own loop.
VELLIX2_DECLARE_SET_GETTERS(const TexSpanRows*, TexSpanRows)
// The rows of the best set this process may run (null: none), chosen at each call.
const TexSpanRows* ChooseTexSpanRows();

}  // namespace vellix2

#endif  // VELLIX2_TEXTURE_KERNELS_TEX_SPAN_H
