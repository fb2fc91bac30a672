// AVX-512 (F, BW, VL) shadow rows (arithmetic in shadow_vector_rows.h).
#include "effects/kernels/shadow_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/shadow_vector_rows.h"
#include "kernels/simd_avx512.h"

const vellix2::ShadowRows* vellix2::ShadowRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, ShadowRowsWith<Avx512Ops>());
}
#else
const vellix2::ShadowRows* vellix2::ShadowRowsAvx512() {
    return nullptr;
}
#endif
