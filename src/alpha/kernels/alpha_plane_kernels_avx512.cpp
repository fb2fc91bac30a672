// AVX-512 (F, BW, VL) alpha-plane rows (arithmetic in alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_avx512.h"

// Offers the row set built over Avx512Ops behind a run-time processor check, and answers null when
// the build does not define VELLIX2_ISA_AVX512.
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, AlphaPlaneRowsWith<Avx512Ops>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx512() {
    return nullptr;
}
#endif
