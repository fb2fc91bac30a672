// The masked shadow pass, written once over the vector operations of kernels/simd_*.h
// and instantiated by shadow_mask_kernels_{sse2,avx2,avx512}.cpp; internal linkage
// throughout, so each keeps its own copy.
//
// The vector rows take layouts whose fields are at most 8 bits wide: a field value times
// the factor (at most 255 × 256) then fits a 16-bit lane. Rows run over whole blocks,
// through RowAny (kernels/row_any.h) for the ragged end of a row.
#ifndef VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
#define VELLIX2_SHADOW_MASK_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>

#include "effects/kernels/mask_bits.h"
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"
#include "kernels/row_any.h"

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
    typename Ops::Count shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = Ops::Splat16(p.masks[k]);
        shifts[k] = Ops::ShiftCount(p.shifts[k]);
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
    typename Ops::Count shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = Ops::Splat32(p.masks[k]);
        shifts[k] = Ops::ShiftCount(p.shifts[k]);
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
        ShadowMaskPassPlain(dst, dst_pitch, mask, mask_pitch, width, height, bpp, r_mask, g_mask,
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
    for (int y = 0; y < height; ++y, dst += dst_pitch, mask += mask_pitch) {
        if (bpp == 2)
            RowAny(
                Ops::kBytes / 2, width,
                [&](std::uint8_t* d, const std::uint8_t* m, int n) {
                    ShadowMaskRow16<Ops>(d, m, n, p);
                },
                RowPlane<std::uint8_t>{dst, 2}, RowPlane<const std::uint8_t>{mask, 2});
        else
            RowAny(
                Ops::kBytes / 4, width,
                [&](std::uint8_t* d, const std::uint8_t* m, int n) {
                    ShadowMaskRow32<Ops>(d, m, n, p);
                },
                RowPlane<std::uint8_t>{dst, 4}, RowPlane<const std::uint8_t>{mask, 4});
    }
}

template <class Ops>
const ShadowMaskRows* ShadowMaskRowsWith() {
    static const ShadowMaskRows rows{ShadowMaskPassWith<Ops>};
    return &rows;
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
