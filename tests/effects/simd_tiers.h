// The instruction-set tiers the kernel tests run at, one test instance per tier, named
// by it; an instance whose tier the processor lacks is reported as skipped.
#ifndef VELLIX2_TESTS_EFFECTS_SIMD_TIERS_H
#define VELLIX2_TESTS_EFFECTS_SIMD_TIERS_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "surface/cpu_features.h"

namespace vxtest {

struct TierCase {
    const char* name;
    vellix2::SimdTier tier;
};

inline const TierCase kTierCases[] = {{"plain", vellix2::SimdTier::kPlain},
                                      {"sse2", vellix2::SimdTier::kSse2},
                                      {"avx2", vellix2::SimdTier::kAvx2},
                                      {"avx512", vellix2::SimdTier::kAvx512}};

inline void PrintTo(const TierCase& tier_case, std::ostream* os) {
    *os << tier_case.name;
}

inline std::string TierName(const testing::TestParamInfo<TierCase>& info) {
    return info.param.name;
}

}  // namespace vxtest

// Skips the current test unless the processor has `tier_case`'s instruction set.
#define VX_SKIP_UNLESS_TIER(tier_case)                                             \
    do {                                                                           \
        if (vellix2::ActiveSimdTier() < (tier_case).tier)                          \
            GTEST_SKIP() << "processor lacks the " << (tier_case).name << " tier"; \
    } while (0)

#endif  // VELLIX2_TESTS_EFFECTS_SIMD_TIERS_H
