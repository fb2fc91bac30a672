// AVX2 build of the masked shadow pass: sixteen 2-byte or eight 4-byte pixels per step
// (body in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__)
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
