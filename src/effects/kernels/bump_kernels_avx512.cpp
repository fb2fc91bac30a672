// AVX-512 (F, BW, VL) bump rows (arithmetic in bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_avx512.h"

const vellix2::BumpRows* vellix2::BumpRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, BumpRowsWith<Avx512Ops>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsAvx512() {
    return nullptr;
}
#endif
