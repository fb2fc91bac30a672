// SSE2 constant-alpha rows (arithmetic in alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "alpha/kernels/alpha_const_vector_rows.h"
#include "kernels/simd_sse2.h"

// Hands out the constant-alpha row table built over Sse2Ops, filtered through IfProcessorHas;
// builds without VELLIX2_ISA_SSE2 get nullptr instead of a table.
const vellix2::AlphaConstRows* vellix2::AlphaConstRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, AlphaConstRowsWith<Sse2Ops>());
}
#else
const vellix2::AlphaConstRows* vellix2::AlphaConstRowsSse2() {
    return nullptr;
}
#endif
