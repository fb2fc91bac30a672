// The image loop shared by the SSE2 and AVX2 masked shadow passes. Included only by the
// instruction-set files; internal linkage throughout, so each keeps its own copy.
//
// The vector rows take layouts whose fields are at most 8 bits wide: a field value times
// the factor (at most 255 × 256) then fits a 16-bit lane. Rows run over whole blocks;
// the ragged end of a row is copied into block-sized buffers, processed and copied back,
// so nothing outside the row is read or written.
#ifndef VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
#define VELLIX2_SHADOW_MASK_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "effects/kernels/mask_bits.h"
#include "effects/kernels/shadow_mask_kernels.h"

namespace vellix2 {
namespace {

struct ShadowMaskRowParams {
    std::uint32_t masks[3];
    int shifts[3];
    std::uint32_t rgb;
    std::uint32_t key;
    bool key_can_match;  // false when a 2-byte mask pixel can never equal the key
    std::uint32_t f;
};

using ShadowMaskRow = void (*)(std::uint8_t* dst, const std::uint8_t* mask, int n,
                               const ShadowMaskRowParams& p);

template <int kBpp, int kBlock, ShadowMaskRow Row>
void RunShadowMaskRows(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                       std::ptrdiff_t mask_pitch, int width, int height,
                       const ShadowMaskRowParams& p) {
    const int full = width - width % kBlock;
    const std::size_t rest_bytes = static_cast<std::size_t>(width - full) * kBpp;
    for (int y = 0; y < height; ++y, dst += dst_pitch, mask += mask_pitch) {
        if (full) Row(dst, mask, full, p);
        if (rest_bytes) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(full) * kBpp;
            alignas(32) std::uint8_t d[kBlock * kBpp] = {};
            alignas(32) std::uint8_t m[kBlock * kBpp] = {};
            std::memcpy(d, dst + at, rest_bytes);
            std::memcpy(m, mask + at, rest_bytes);
            Row(d, m, kBlock, p);
            std::memcpy(dst + at, d, rest_bytes);
        }
    }
}

template <int kBlock16, ShadowMaskRow Row16, int kBlock32, ShadowMaskRow Row32>
void RunShadowMaskVector(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                         std::ptrdiff_t mask_pitch, int width, int height, int bpp,
                         std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                         std::uint32_t key, int strength) {
    if (!ShadowMaskVectorFits(bpp, r_mask, g_mask, b_mask)) {
        ShadowMaskPassPortable(dst, dst_pitch, mask, mask_pitch, width, height, bpp, r_mask, g_mask,
                               b_mask, key, strength);
        return;
    }
    ShadowMaskRowParams p;
    p.masks[0] = r_mask;
    p.masks[1] = g_mask;
    p.masks[2] = b_mask;
    for (int i = 0; i < 3; ++i) p.shifts[i] = LowestMaskBit(p.masks[i]);
    p.rgb = r_mask | g_mask | b_mask;
    p.key = key;
    p.key_can_match = bpp == 4 || key <= 0xFFFFu;
    p.f = static_cast<std::uint32_t>(ShadowMaskFactor(strength));
    if (bpp == 2)
        RunShadowMaskRows<2, kBlock16, Row16>(dst, dst_pitch, mask, mask_pitch, width, height, p);
    else
        RunShadowMaskRows<4, kBlock32, Row32>(dst, dst_pitch, mask, mask_pitch, width, height, p);
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
