// SSE2 bump palette builder (arithmetic in bump_palette_vector_rows.h).
#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/bump_palette_vector_rows.h"
#include "kernels/simd_sse2.h"

const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, BumpPaletteRowsWith<Sse2Ops>());
}
#else
// Without VELLIX2_ISA_SSE2 the getter still exists for the dispatch, which passes over a set whose
// getter answers null and takes another table.
const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsSse2() {
    return nullptr;
}
#endif
