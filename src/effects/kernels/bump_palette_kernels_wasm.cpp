// WebAssembly SIMD128 bump palette builder: not written yet, so the getter answers null and the
// dispatch passes over the set.
#include "effects/kernels/bump_palette_kernels.h"

const vellix2::BumpPaletteRows* vellix2::BumpPaletteRowsWasm() {
    return nullptr;
}
