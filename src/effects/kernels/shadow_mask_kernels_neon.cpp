// NEON masked shadow rows: 8 2-byte or 4 4-byte pixels per step (arithmetic in shadow_mask_vector_rows.h; the NEON operations in kernels/simd_neon.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_neon.h"

const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, ShadowMaskRowsWith<NeonOps>());
}
#else
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsNeon() {
    return nullptr;
}
#endif
