/*
 * Reduces the processor's facts to one ordered tier and answers each query with the lower of that
 * tier and a process-wide cap. The tier is worked out once, on first use, while the cap is loaded
 * again on each call, so a new cap takes effect at the next query.
 */
#include "surface/cpu_features.h"

#include <atomic>

#include "surface/cpu_detect.h"

namespace vellix2 {

namespace {

SimdTier ReadProcessor() {
    const CpuFacts cpu = DetectCpu();
    if (cpu.avx512) return SimdTier::kAvx512;
    if (cpu.avx2) return SimdTier::kAvx2;
    if (cpu.sse2) return SimdTier::kSse2;
    return SimdTier::kPlain;
}

std::atomic<int> g_cap{static_cast<int>(SimdTier::kAvx512)};

}  // namespace

SimdTier ProcessorSimdTier() {
    static const SimdTier tier = ReadProcessor();
    return tier;
}

SimdTier ActiveSimdTier() {
    const int cpu = static_cast<int>(ProcessorSimdTier());
    const int cap = g_cap.load(std::memory_order_relaxed);
    return static_cast<SimdTier>(cpu < cap ? cpu : cap);
}

void CapSimdTier(SimdTier cap) {
    g_cap.store(static_cast<int>(cap), std::memory_order_relaxed);
}

bool CpuHasSse2() {
    return ActiveSimdTier() >= SimdTier::kSse2;
}
bool CpuHasAvx2() {
    return ActiveSimdTier() >= SimdTier::kAvx2;
}
bool CpuHasAvx512() {
    return ActiveSimdTier() >= SimdTier::kAvx512;
}

}  // namespace vellix2
