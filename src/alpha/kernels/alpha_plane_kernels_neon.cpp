// NEON alpha-plane and alpha-colour rows: 8 16-bit, 4 32-bit or 16 24-bit pixels per step (arithmetic in alpha_plane_vector_rows.h; the NEON operations in kernels/simd_neon.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_neon.h"

const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, AlphaPlaneRowsWith<NeonOps>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsNeon() {
    return nullptr;
}
#endif
