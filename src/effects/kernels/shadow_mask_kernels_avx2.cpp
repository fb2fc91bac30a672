// AVX2 build of the masked shadow pass: sixteen 2-byte or eight 4-byte pixels per step
// (body in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/effects_simd_avx2.h"
#include "effects/kernels/shadow_mask_vector_rows.h"

namespace vellix2 {

ShadowMaskPassFn ShadowMaskPassAvx2() {
    return ShadowMaskPassWith<Avx2Ops>;
}

}  // namespace vellix2

#else

namespace vellix2 {
ShadowMaskPassFn ShadowMaskPassAvx2() {
    return nullptr;
}
}  // namespace vellix2

#endif
