// SSE2 shadow rows (arithmetic in shadow_vector_rows.h).
#include "effects/kernels/shadow_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/shadow_vector_rows.h"
#include "kernels/simd_sse2.h"

// ShadowRowsWith and Sse2Ops are usable only in this branch.
const vellix2::ShadowRows* vellix2::ShadowRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, ShadowRowsWith<Sse2Ops>());
}
#else
// Keeps the getter defined in builds without SSE2, offering no rows.
const vellix2::ShadowRows* vellix2::ShadowRowsSse2() {
    return nullptr;
}
#endif
