// WebAssembly SIMD128 build of the constant-alpha vector kernels (arithmetic in
// alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels_internal.h"
#include "alpha/kernels/alpha_const_vector_rows.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include "kernels/simd_wasm.h"

const vellix2::AlphaConstRows* vellix2::AlphaConstRowsWasm() {
    return IfProcessorHas(SimdTier::kWasm, AlphaConstRowsWith<WasmOps>());
}
#else
const vellix2::AlphaConstRows* vellix2::AlphaConstRowsWasm() {
    return nullptr;
}
#endif
