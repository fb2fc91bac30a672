// AVX-512 (F, BW, VL) bump palette builder (arithmetic in bump_palette_vector_rows.h).
#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/bump_palette_vector_rows.h"
#include "kernels/simd_avx512.h"

const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, BumpPaletteRowsWith<Avx512Ops>());
}
#else
const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsAvx512() {
    return nullptr;
}
#endif
