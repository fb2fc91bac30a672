// AVX-512 build of the masked shadow pass: thirty-two 2-byte or sixteen 4-byte pixels
// per step (body in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/effects_simd_avx512.h"
#include "effects/kernels/shadow_mask_vector_rows.h"

namespace vellix2 {

ShadowMaskPassFn ShadowMaskPassAvx512() {
    return ShadowMaskPassWith<Avx512Ops>;
}

}  // namespace vellix2

#else

namespace vellix2 {
ShadowMaskPassFn ShadowMaskPassAvx512() {
    return nullptr;
}
}  // namespace vellix2

#endif
