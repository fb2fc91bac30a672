// WebAssembly SIMD128 shadow rows: 16 bytes or 8 pixels per step. The 16-bit rows are
// shadow_vector_rows.h's. The byte rows are this set's own: that header takes (b * f) >> 8
// as the high half of a 16-bit multiply, which SIMD128 lacks (two widening multiplies and
// a shuffle in its place); b <= 255 and f <= 256 keep the whole product within 16 bits,
// so here it is a low multiply and a shift, the same bytes.
#include "effects/kernels/shadow_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "effects/kernels/shadow_vector_rows.h"
#include "kernels/simd_wasm.h"

namespace vellix2 {
namespace {

// count % 16 == 0.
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

}  // namespace
}  // namespace vellix2

const vellix2::ShadowRows* vellix2::ShadowRowsWasm() {
    static const ShadowRows rows{ShadowRowBytesWasm, WasmOps::kBytes,
                                 ShadowRow16ArithWith<WasmOps>, WasmOps::kBytes / 2};
    return IfProcessorHas(SimdTier::kWasm, &rows);
}
#else
const vellix2::ShadowRows* vellix2::ShadowRowsWasm() {
    return nullptr;
}
#endif
