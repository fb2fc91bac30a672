// AVX-512 (F, BW, VL) masked shadow rows (arithmetic in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_avx512.h"

const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, ShadowMaskRowsWith<Avx512Ops>());
}
#else
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsAvx512() {
    return nullptr;
}
#endif
