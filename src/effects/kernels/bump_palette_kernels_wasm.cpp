// WebAssembly SIMD128 bump palette table builder: four palette entries a vector (arithmetic in bump_palette_vector_rows.h).
#include "effects/kernels/bump_palette_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "effects/kernels/bump_palette_vector_rows.h"
#include "kernels/simd_wasm.h"

const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsWasm() {
    return IfProcessorHas(SimdTier::kWasm, BumpPaletteRowsWith<WasmOps>());
}
#else
const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsWasm() {
    return nullptr;
}
#endif
