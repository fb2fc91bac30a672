// WebAssembly SIMD128 alpha-plane rows: not written yet, so the getter answers null and the
// dispatch passes over the set.
#include "alpha/kernels/alpha_plane_kernels.h"

const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsWasm() {
    return nullptr;
}
