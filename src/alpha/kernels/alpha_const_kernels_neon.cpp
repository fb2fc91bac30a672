// NEON constant-alpha rows: not written yet, so the getter answers null and the dispatch passes
// over the set.
#include "alpha/kernels/alpha_const_kernels.h"

const vellix2::AlphaConstRows* vellix2::AlphaConstRowsNeon() {
    return nullptr;
}
