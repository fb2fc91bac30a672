// AVX2 bump palette builder (arithmetic in bump_palette_vector_rows.h).
#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/bump_palette_vector_rows.h"
#include "kernels/simd_avx2.h"

// The table's builder lays the palette out in planes once per call, then searches them six times
// per entry, row 3 needing no search.
const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, BumpPaletteRowsWith<Avx2Ops>());
}
#else
const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsAvx2() {
    return nullptr;
}
#endif
