// NEON constant-alpha rows: every layout, keyed or not, with or without a second surface (arithmetic in alpha_const_vector_rows.h; the NEON operations in kernels/simd_neon.h).
#include "alpha/kernels/alpha_const_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "alpha/kernels/alpha_const_vector_rows.h"
#include "kernels/simd_neon.h"

const vellix2::AlphaConstRows* vellix2::AlphaConstRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, AlphaConstRowsWith<NeonOps>());
}
#else
const vellix2::AlphaConstRows* vellix2::AlphaConstRowsNeon() {
    return nullptr;
}
#endif
