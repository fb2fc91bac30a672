// AVX2 masked shadow rows (arithmetic in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_avx2.h"

// With 32-byte vectors the table's steps are 16 two-byte or 8 four-byte pixels.
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, ShadowMaskRowsWith<Avx2Ops>());
}
#else
// Null here means that this build has no AVX2 rows.
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsAvx2() {
    return nullptr;
}
#endif
