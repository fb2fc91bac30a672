// SSE2 masked shadow pass: eight 2-byte or four 4-byte pixels per step (arithmetic in
// shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_sse2.h"

vellix2::ShadowMaskPassFn vellix2::ShadowMaskPassSse2() {
    return ShadowMaskPassWith<Sse2Ops>;
}
#else
vellix2::ShadowMaskPassFn vellix2::ShadowMaskPassSse2() {
    return nullptr;
}
#endif
