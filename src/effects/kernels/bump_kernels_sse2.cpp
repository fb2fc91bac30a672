// SSE2 bump rows (arithmetic in bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_sse2.h"

const vellix2::BumpRows* vellix2::BumpRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, BumpRowsWith<Sse2Ops>());
}
#else
// Without VELLIX2_ISA_SSE2 the getter is still defined, so references to it link, but it has no
// table to give.
const vellix2::BumpRows* vellix2::BumpRowsSse2() {
    return nullptr;
}
#endif
