#include "surface/cpu_features.h"

#include <atomic>

namespace vellix2 {

namespace {

SimdTier ReadProcessor() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl"))
        return SimdTier::kAvx512;
    if (__builtin_cpu_supports("avx2")) return SimdTier::kAvx2;
    if (__builtin_cpu_supports("sse2")) return SimdTier::kSse2;
#endif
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
