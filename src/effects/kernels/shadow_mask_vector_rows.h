// The masked shadow pass shared by the SSE2, AVX2 and AVX-512 builds, written once over
// the operations of effects_simd_*.h. Included only by the instruction-set files after
// their operations header; internal linkage throughout, so each keeps its own copy.
//
// The vector rows take layouts whose fields are at most 8 bits wide: a field value times
// the factor (at most 255 × 256) then fits a 16-bit lane. Rows run over whole blocks;
// the ragged end of a row is copied into block-sized buffers, processed and copied back,
// so nothing outside the row is read or written.
#ifndef VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
#define VELLIX2_SHADOW_MASK_VECTOR_ROWS_H

#include "kernels/isa.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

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
            alignas(64) std::uint8_t d[kBlock * kBpp] = {};
            alignas(64) std::uint8_t m[kBlock * kBpp] = {};
            std::memcpy(d, dst + at, rest_bytes);
            std::memcpy(m, mask + at, rest_bytes);
            Row(d, m, kBlock, p);
            std::memcpy(dst + at, d, rest_bytes);
        }
    }
}

// A key mask pixel keeps the destination pixel; any other has each field c scaled to
// (c × f) >> 8 in its 16-bit lane (c × f <= 255 × 256) and the bits outside the
// fields kept.
template <class Ops>
void ShadowMaskRow16(std::uint8_t* dst, const std::uint8_t* mask, int n,
                     const ShadowMaskRowParams& p) {
    using V = typename Ops::V;
    const V rgb = Ops::Splat16(p.rgb);
    const V key = Ops::Splat16(p.key);
    const typename Ops::M16 enable = Ops::MaskAll16(p.key_can_match);
    const V f = Ops::Splat16(p.f);
    V masks[3];
    __m128i shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = Ops::Splat16(p.masks[k]);
        shifts[k] = _mm_cvtsi32_si128(p.shifts[k]);
    }
    for (int i = 0; i < n; i += Ops::kBytes / 2) {
        std::uint8_t* d = dst + 2 * i;
        const V v = Ops::Load(d);
        const V m = Ops::Load(mask + 2 * i);
        const auto keyed = Ops::MaskAnd16(Ops::CmpEq16(Ops::And(m, rgb), key), enable);
        V shaded = Ops::AndNot(rgb, v);
        VELLIX2_UNROLL(3)  // keeps masks and shifts in registers at -O2
        for (int k = 0; k < 3; ++k) {
            V c = Ops::Srl16(Ops::And(v, masks[k]), shifts[k]);
            c = Ops::template Srli16<8>(Ops::MulLo16(c, f));
            shaded = Ops::Or(shaded, Ops::Sll16(c, shifts[k]));
        }
        Ops::Store(d, Ops::Select16(keyed, v, shaded));
    }
}

template <class Ops>
void ShadowMaskRow32(std::uint8_t* dst, const std::uint8_t* mask, int n,
                     const ShadowMaskRowParams& p) {
    using V = typename Ops::V;
    const V rgb = Ops::Splat32(p.rgb);
    const V key = Ops::Splat32(p.key);
    const V f = Ops::Splat32(p.f);  // high half 0: 16-bit products
    V masks[3];
    __m128i shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = Ops::Splat32(p.masks[k]);
        shifts[k] = _mm_cvtsi32_si128(p.shifts[k]);
    }
    for (int i = 0; i < n; i += Ops::kBytes / 4) {
        std::uint8_t* d = dst + 4 * i;
        const V v = Ops::Load(d);
        const V m = Ops::Load(mask + 4 * i);
        const auto keyed = Ops::CmpEq32(Ops::And(m, rgb), key);
        V shaded = Ops::AndNot(rgb, v);
        VELLIX2_UNROLL(3)  // keeps masks and shifts in registers at -O2
        for (int k = 0; k < 3; ++k) {
            V c = Ops::Srl32(Ops::And(v, masks[k]), shifts[k]);
            c = Ops::template Srli32<8>(Ops::MulLo16(c, f));
            shaded = Ops::Or(shaded, Ops::Sll32(c, shifts[k]));
        }
        Ops::Store(d, Ops::Select32(keyed, v, shaded));
    }
}

template <class Ops>
void ShadowMaskPassWith(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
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
        RunShadowMaskRows<2, Ops::kBytes / 2, ShadowMaskRow16<Ops>>(dst, dst_pitch, mask,
                                                                    mask_pitch, width, height, p);
    else
        RunShadowMaskRows<4, Ops::kBytes / 4, ShadowMaskRow32<Ops>>(dst, dst_pitch, mask,
                                                                    mask_pitch, width, height, p);
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
