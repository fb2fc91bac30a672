// NEON bump palette tables: four palette entries a vector (arithmetic in bump_palette_vector_rows.h; the NEON operations in kernels/simd_neon.h).
#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "effects/kernels/bump_palette_vector_rows.h"
#include "kernels/simd_neon.h"

const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, BumpPaletteRowsWith<NeonOps>());
}
#else
const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsNeon() {
    return nullptr;
}
#endif
