// NEON bump passes: 8 16-bit, 16 24-bit or 16 32-bit pixels per step (arithmetic in bump_vector_rows.h; the NEON operations in kernels/simd_neon.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_neon.h"

const vellix2::BumpRows* vellix2::BumpRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, BumpRowsWith<NeonOps>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsNeon() {
    return nullptr;
}
#endif
