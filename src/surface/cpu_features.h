// Which vector instruction sets the processor offers. Vector kernel families pick their
// build through these answers at each call: the processor is read once, and a cap that
// only tests and fuzz targets set can hold the choice down to a lower tier (on a
// processor with AVX2 the SSE2 rows are otherwise never reached through the frames).
#ifndef VELLIX2_CPU_FEATURES_H
#define VELLIX2_CPU_FEATURES_H

namespace vellix2 {

// Ordered: each tier includes the ones below it.
enum class SimdTier : int { kPlain = 0, kSse2 = 1, kAvx2 = 2, kAvx512 = 3 };

// The best tier the processor offers (AVX-512 means F, BW and VL), read once.
SimdTier ProcessorSimdTier();
// The tier the kernel families use now: the processor's, held down by the cap.
SimdTier ActiveSimdTier();
// Holds every later choice to at most `cap` (kAvx512 lifts it). For tests and fuzz
// targets; the public interface never calls it.
void CapSimdTier(SimdTier cap);

bool CpuHasSse2();
bool CpuHasAvx2();
bool CpuHasAvx512();

}  // namespace vellix2

#endif  // VELLIX2_CPU_FEATURES_H
