// SSE2 build of the masked shadow pass: eight 2-byte or four 4-byte pixels per step
// (body in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/effects_simd_sse2.h"
#include "effects/kernels/shadow_mask_vector_rows.h"

namespace vellix2 {

ShadowMaskPassFn ShadowMaskPassSse2() {
    return ShadowMaskPassWith<Sse2Ops>;
}

}  // namespace vellix2

#else

namespace vellix2 {
ShadowMaskPassFn ShadowMaskPassSse2() {
    return nullptr;
}
}  // namespace vellix2

#endif
