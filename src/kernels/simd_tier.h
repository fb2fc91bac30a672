// Which instruction set the kernel families run. The processor is read once; a cap that
// only tests, fuzz targets and benchmarks set can hold the choice down to an earlier set
// of the list (on a processor with AVX2 the SSE2 rows are otherwise never reached through
// the frames). The list and its order: kernels/simd_sets.h.
#ifndef VELLIX2_KERNELS_SIMD_TIER_H
#define VELLIX2_KERNELS_SIMD_TIER_H

#include "kernels/simd_sets.h"

namespace vellix2 {

// Whether the processor has `set` (plain: always), read once.
bool ProcessorHas(SimdTier set);
// Whether the families may run `set` now: the processor has it and the cap allows it.
bool SimdSetActive(SimdTier set);
// The best set the processor has: the last of the list it has.
SimdTier ProcessorSimdTier();
// The best set the families may run now: the processor's best, held down by the cap.
SimdTier ActiveSimdTier();
// Holds every later choice to sets at or before `cap` in the list (kTopSimdTier lifts
// it). For tests, fuzz targets and benchmarks; the public interface never calls it.
void CapSimdTier(SimdTier cap);

}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_TIER_H
