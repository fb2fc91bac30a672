// The shadow rows, written once over the vector operations of kernels/simd_*.h and
// instantiated by shadow_kernels_{sse2,avx2,avx512}.cpp. Internal linkage, so each of
// those files keeps the copy compiled for its own instruction set.
#ifndef VELLIX2_SHADOW_VECTOR_ROWS_H
#define VELLIX2_SHADOW_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>

#include "effects/kernels/shadow_kernels.h"

namespace vellix2 {
namespace {

// count % Ops::kBytes == 0.
template <class Ops>
void ShadowRowBytesWith(std::uint8_t* row, std::size_t count, int factor) {
    using V = typename Ops::V;
    // (b * f) >> 8 as the high half of (b << 8) * f: the byte lands in the upper half
    // of each 16-bit lane by unpacking it after a zero byte.
    const V f = Ops::Splat16(static_cast<std::uint32_t>(factor));
    const V zero = Ops::Zero();
    for (std::size_t i = 0; i < count; i += Ops::kBytes) {
        const V v = Ops::Load(row + i);
        const V lo = Ops::MulHiU16(Ops::UnpackLo8(zero, v), f);
        const V hi = Ops::MulHiU16(Ops::UnpackHi8(zero, v), f);
        Ops::Store(row + i, Ops::PackUs16(lo, hi));
    }
}

// One field at bit `at`, `bits` wide: moved to the top of the lane (so the multiply
// keeps its high half exactly), scaled, and put back in place.
template <class Ops>
struct ShadowField16 {
    using V = typename Ops::V;
    typename Ops::Count shift;  // lane shift that brings the field to the top, and back
    V top_mask, mask;
    ShadowField16(int at, int bits)
        : shift(Ops::ShiftCount(16 - at - bits)),
          top_mask(Ops::Splat16(((1u << bits) - 1u) << (16 - bits))),
          mask(Ops::Splat16(((1u << bits) - 1u) << at)) {}
    V Apply(V p, V mul) const {
        const V x = Ops::And(Ops::Sll16(p, shift), top_mask);
        return Ops::And(Ops::Srl16(Ops::MulHiU16(x, mul), shift), mask);
    }
};

// count % (Ops::kBytes / 2) == 0.
template <class Ops>
void ShadowRow16ArithWith(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    using V = typename Ops::V;
    const int wl = arith.layout.low_bits, wm = arith.layout.mid_bits, wh = arith.layout.high_bits;
    const ShadowField16<Ops> low(0, wl), mid(wl, wm), high(wl + wm, wh);
    const V mul = Ops::Splat16(arith.mul);
    for (std::size_t i = 0; i < count; i += Ops::kBytes / 2) {
        std::uint8_t* q = row + 2 * i;
        const V p = Ops::Load(q);
        Ops::Store(q, Ops::Or(Ops::Or(low.Apply(p, mul), mid.Apply(p, mul)), high.Apply(p, mul)));
    }
}

// The family's table for one instruction set: bytes per step, pixels per step.
template <class Ops>
const ShadowRows* ShadowRowsWith() {
    static const ShadowRows rows{ShadowRowBytesWith<Ops>, Ops::kBytes, ShadowRow16ArithWith<Ops>,
                                 Ops::kBytes / 2};
    return &rows;
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_SHADOW_VECTOR_ROWS_H
