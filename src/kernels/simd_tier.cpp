/*
 * Answers tier queries from two shared values: processor facts, detected on first use and kept,
 * and an atomic cap. Choices walk the set list downward from a limit.
 */
#include "kernels/simd_tier.h"

#include <atomic>

#include "kernels/cpu_detect.h"

namespace vellix2 {

namespace {

const CpuFacts& Facts() {
    static const CpuFacts facts = DetectCpu();
    return facts;
}

std::atomic<int> g_cap{static_cast<int>(kTopSimdTier)};

// The last set at or before `last` in the list that the processor has.
SimdTier BestUpTo(int last) {
    // Stops before 0, so plain needs no processor check: from 2 it tries Avx2, then Sse2, then
    // falls through.
    for (int i = last; i > 0; --i)
        if (Facts().Has(static_cast<SimdTier>(i))) return static_cast<SimdTier>(i);
    return SimdTier::kPlain;
}

}  // namespace

bool ProcessorHas(SimdTier set) {
    return Facts().Has(set);
}

bool SimdSetActive(SimdTier set) {
    return static_cast<int>(set) <= g_cap.load(std::memory_order_relaxed) && ProcessorHas(set);
}

SimdTier ProcessorSimdTier() {
    static const SimdTier tier = BestUpTo(kSimdTierCount - 1);
    return tier;
}

// Walks again on each call, as the cap may have changed since the last.
SimdTier ActiveSimdTier() {
    return BestUpTo(g_cap.load(std::memory_order_relaxed));
}

void CapSimdTier(SimdTier cap) {
    g_cap.store(static_cast<int>(cap), std::memory_order_relaxed);
}

}  // namespace vellix2
