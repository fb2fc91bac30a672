// AVX2 shadow rows (arithmetic in shadow_vector_rows.h).
#include "effects/kernels/shadow_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/shadow_vector_rows.h"
#include "kernels/simd_avx2.h"

// ShadowRowsWith and Avx2Ops are usable only in this branch.
const vellix2::ShadowRows* vellix2::ShadowRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, ShadowRowsWith<Avx2Ops>());
}
#else
// Keeps the getter defined in builds without AVX2, offering no rows.
const vellix2::ShadowRows* vellix2::ShadowRowsAvx2() {
    return nullptr;
}
#endif
