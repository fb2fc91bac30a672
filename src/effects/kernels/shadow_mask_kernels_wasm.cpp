// WebAssembly SIMD128 masked shadow pass: not written yet, so the getter answers null and the
// dispatch passes over the set.
#include "effects/kernels/shadow_mask_kernels.h"

const vellix2::ShadowMaskRows* vellix2::ShadowMaskRowsWasm() {
    return nullptr;
}
