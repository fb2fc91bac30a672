// WebAssembly SIMD128 masked shadow pass: eight 2-byte or four 4-byte pixels per step (arithmetic in shadow_mask_vector_rows.h).
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "effects/kernels/shadow_mask_vector_rows.h"
#include "kernels/simd_wasm.h"

const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsWasm() {
    return IfProcessorHas(SimdTier::kWasm, ShadowMaskRowsWith<WasmOps>());
}
#else
const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsWasm() {
    return nullptr;
}
#endif
