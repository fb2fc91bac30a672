// WebAssembly SIMD128 bump passes: 8 16-bit, 16 24-bit or 16 32-bit pixels per step (arithmetic in bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_wasm.h"

const vellix2::BumpRows* vellix2::BumpRowsWasm() {
    return IfProcessorHas(SimdTier::kWasm, BumpRowsWith<WasmOps>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsWasm() {
    return nullptr;
}
#endif
