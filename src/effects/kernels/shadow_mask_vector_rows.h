// The masked shadow rows, written once over the vector operations of kernels/simd_*.h
// and instantiated by shadow_mask_kernels_<set>.cpp; internal linkage throughout, so
// each keeps its own copy. Rows take whole blocks only; the pass (ShadowMaskPassOf)
// runs them through RowAny.
#ifndef VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
#define VELLIX2_SHADOW_MASK_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>

#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

namespace vellix2 {
namespace {

// A key mask pixel keeps the destination pixel; any other has each field c scaled to
// (c × f) >> 8 in its 16-bit lane (c × f <= 255 × 256) and the bits outside the
// fields kept.
template <class Ops>
void ShadowMaskRow16(std::uint8_t* dst, const std::uint8_t* mask, int n,
                     const ShadowMaskParams& p) {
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
                     const ShadowMaskParams& p) {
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
const ShadowMaskRows* ShadowMaskRowsWith() {
    static const ShadowMaskRows rows{ShadowMaskRow16<Ops>, Ops::kBytes / 2, ShadowMaskRow32<Ops>,
                                     Ops::kBytes / 4};
    return &rows;
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_SHADOW_MASK_VECTOR_ROWS_H
