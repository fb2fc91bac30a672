// NEON shadow rows: 16 bytes or 8 16-bit pixels per step (arithmetic in shadow_vector_rows.h; the NEON operations in kernels/simd_neon.h).
#include "effects/kernels/shadow_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "effects/kernels/shadow_vector_rows.h"
#include "kernels/simd_neon.h"

const vellix2::ShadowRows* vellix2::ShadowRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, ShadowRowsWith<NeonOps>());
}
#else
const vellix2::ShadowRows* vellix2::ShadowRowsNeon() {
    return nullptr;
}
#endif
