// WebAssembly SIMD128 shadow rows: not written yet, so the getter answers null and the dispatch
// passes over the set.
#include "effects/kernels/shadow_kernels.h"

const vellix2::ShadowRows* vellix2::ShadowRowsWasm() {
    return nullptr;
}
