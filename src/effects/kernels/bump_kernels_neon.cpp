// NEON bump rows: not written yet, so the getter answers null and the dispatch passes over
// the set.
#include "effects/kernels/bump_kernels.h"

const vellix2::BumpRows* vellix2::BumpRowsNeon() {
    return nullptr;
}
