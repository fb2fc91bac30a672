// SSE2 alpha-plane rows (arithmetic in alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_sse2.h"

// Offers the row set built over Sse2Ops behind a run-time processor check, and answers null when
// the build does not define VELLIX2_ISA_SSE2.
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, AlphaPlaneRowsWith<Sse2Ops>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsSse2() {
    return nullptr;
}
#endif
