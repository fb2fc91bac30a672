// AVX2 alpha-plane rows (arithmetic in alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_avx2.h"

// Offers the row set built over Avx2Ops behind a run-time processor check, and answers null when
// the build does not define VELLIX2_ISA_AVX2.
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, AlphaPlaneRowsWith<Avx2Ops>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx2() {
    return nullptr;
}
#endif
