// WebAssembly SIMD128 shadow rows: 16 bytes or 8 pixels per step, this set's own. The rows
// of shadow_vector_rows.h take each result as the high half of a 16-bit multiply, which
// SIMD128 lacks (two widening 32-bit multiplies and a pack in its place); here the
// products are split so that 16-bit low multiplies give the same bytes and fields.
#include "effects/kernels/shadow_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "kernels/simd_wasm.h"

namespace vellix2 {
namespace {

// count % 16 == 0. (b * f) >> 8 with b <= 255 and f <= 256: the product fits 16 bits.
void ShadowRowBytesWasm(std::uint8_t* row, std::size_t count, int factor) {
    using Ops = WasmOps;
    const Ops::V f = Ops::Splat16(static_cast<std::uint32_t>(factor));
    for (std::size_t i = 0; i < count; i += Ops::kBytes) {
        const Ops::V v = Ops::Load(row + i);
        const Ops::V lo = Ops::Srli16<8>(Ops::MulLo16(Ops::WidenLo8(v), f));
        const Ops::V hi = Ops::Srli16<8>(Ops::MulLo16(Ops::WidenHi8(v), f));
        Ops::Store(row + i, Ops::PackUs16(lo, hi));
    }
}

// count % 8 == 0. Each field k becomes (k * mul) >> 16, as the top-aligned high multiply
// of shadow_vector_rows.h gives it; with mul = 256 mh + ml that is
// (k mh + ((k ml) >> 8)) >> 8, both products below 2^14 (k < 64, mh and ml < 256), so
// two low multiplies replace the widening ones.
void ShadowRow16ArithWasm(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    using Ops = WasmOps;
    using V = Ops::V;
    const int wl = arith.layout.low_bits, wm = arith.layout.mid_bits, wh = arith.layout.high_bits;
    const V mh = Ops::Splat16(arith.mul >> 8u), ml = Ops::Splat16(arith.mul & 255u);
    const V low_mask = Ops::Splat16((1u << wl) - 1u), mid_mask = Ops::Splat16((1u << wm) - 1u);
    const V high_mask = Ops::Splat16((1u << wh) - 1u);
    const auto scale = [&](V k) {
        return Ops::Srli16<8>(Ops::Add16(Ops::MulLo16(k, mh), Ops::Srli16<8>(Ops::MulLo16(k, ml))));
    };
    for (std::size_t i = 0; i < count; i += Ops::kBytes / 2) {
        std::uint8_t* q = row + 2 * i;
        const V p = Ops::Load(q);
        const V low = scale(Ops::And(p, low_mask));
        const V mid = scale(Ops::And(Ops::Shr16(p, wl), mid_mask));
        const V high = scale(Ops::And(Ops::Shr16(p, wl + wm), high_mask));
        Ops::Store(q, Ops::Or(low, Ops::Or(Ops::Shl16(mid, wl), Ops::Shl16(high, wl + wm))));
    }
}

}  // namespace
}  // namespace vellix2

const vellix2::ShadowRows* vellix2::ShadowRowsWasm() {
    static const ShadowRows rows{ShadowRowBytesWasm, WasmOps::kBytes, ShadowRow16ArithWasm,
                                 WasmOps::kBytes / 2};
    return IfProcessorHas(SimdTier::kWasm, &rows);
}
#else
const vellix2::ShadowRows* vellix2::ShadowRowsWasm() {
    return nullptr;
}
#endif
