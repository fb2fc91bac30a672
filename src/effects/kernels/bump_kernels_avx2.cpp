// AVX2 bump rows (arithmetic in bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_avx2.h"

// Wraps the row templates instantiated over Avx2Ops in one function-local static table, handed out
// subject to IfProcessorHas for the kAvx2 tier.
const vellix2::BumpRows* vellix2::BumpRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, BumpRowsWith<Avx2Ops>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsAvx2() {
    return nullptr;
}
#endif
