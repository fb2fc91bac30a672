// WebAssembly SIMD128 alpha-plane rows: 8 16-bit, 4 32-bit or 16 24-bit pixels per step (arithmetic in alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_wasm.h"

const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsWasm() {
    return IfProcessorHas(SimdTier::kWasm, AlphaPlaneRowsWith<WasmOps>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsWasm() {
    return nullptr;
}
#endif
