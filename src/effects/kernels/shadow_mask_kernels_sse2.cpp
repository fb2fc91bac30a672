// SSE2 masked shadow rows (arithmetic in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_sse2.h"

// With 16-byte vectors the table's steps are 8 two-byte or 4 four-byte pixels.
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, ShadowMaskRowsWith<Sse2Ops>());
}
#else
// Null here means that this build has no SSE2 rows.
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsSse2() {
    return nullptr;
}
#endif
