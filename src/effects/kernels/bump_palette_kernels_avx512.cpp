// AVX-512 bump palette table builder: sixteen palette entries a vector (search in
// bump_palette_vector_rows.h).
#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/bump_palette_vector_rows.h"
#include "kernels/simd_avx512.h"

vellix2::BumpPaletteRowsBuilder vellix2::BumpPaletteRowsBuilderAvx512() {
    return BuildBumpPaletteRowsVector<Avx512Ops>;
}
#else
vellix2::BumpPaletteRowsBuilder vellix2::BumpPaletteRowsBuilderAvx512() {
    return nullptr;
}
#endif
