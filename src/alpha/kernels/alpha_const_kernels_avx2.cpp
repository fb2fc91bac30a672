// AVX2 constant-alpha rows (arithmetic in alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "alpha/kernels/alpha_const_vector_rows.h"
#include "kernels/simd_avx2.h"

// Hands out the vector rows built on Avx2Ops, or null when the build leaves AVX2 out or the
// processor check fails.
const vellix2::AlphaConstRows* vellix2::AlphaConstRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, AlphaConstRowsWith<Avx2Ops>());
}
#else
const vellix2::AlphaConstRows* vellix2::AlphaConstRowsAvx2() {
    return nullptr;
}
#endif
