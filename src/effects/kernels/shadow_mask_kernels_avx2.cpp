// AVX2 masked shadow pass: sixteen 2-byte or eight 4-byte pixels per step (arithmetic in
// shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_avx2.h"

vellix2::ShadowMaskPassFn vellix2::ShadowMaskPassAvx2() {
    return ShadowMaskPassWith<Avx2Ops>;
}
#else
vellix2::ShadowMaskPassFn vellix2::ShadowMaskPassAvx2() {
    return nullptr;
}
#endif
