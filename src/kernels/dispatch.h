// The one dispatch idiom of the kernel families. Each instruction-set file of a family
// defines a getter for its table (or pass), which returns null where the build lacks the
// set (kernels/isa.h); the family asks ChooseTier at each call, so the tier cap of tests
// (CapSimdTier) takes effect at once.
#ifndef VELLIX2_KERNELS_DISPATCH_H
#define VELLIX2_KERNELS_DISPATCH_H

#include "surface/cpu_features.h"

namespace vellix2 {

// The table of the best tier that the processor offers, the cap allows and the build
// has; `plain` where none does. T is a pointer (to a table or a function).
template <class T>
T ChooseTier(T plain, T (*sse2)(), T (*avx2)(), T (*avx512)()) {
    const SimdTier tier = ActiveSimdTier();
    if (tier >= SimdTier::kAvx512)
        if (const T t = avx512()) return t;
    if (tier >= SimdTier::kAvx2)
        if (const T t = avx2()) return t;
    if (tier >= SimdTier::kSse2)
        if (const T t = sse2()) return t;
    return plain;
}

}  // namespace vellix2

#endif  // VELLIX2_KERNELS_DISPATCH_H
