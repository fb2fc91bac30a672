// The tests' one walk over the instruction sets of kernels/simd_sets.h: one test instance
// per set, named by it. An instance whose set the processor or the build lacks is
// reported as skipped, with the set's name.
#ifndef VELLIX2_TESTS_KERNELS_SET_WALK_H
#define VELLIX2_TESTS_KERNELS_SET_WALK_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kernels/dispatch.h"
#include "kernels/simd_sets.h"
#include "kernels/simd_tier.h"

namespace vxtest {

struct TierCase {
    const char* name;
    vellix2::SimdTier tier;
};

#define VX_TIER_CASE_(Name, name, a, b) TierCase{#name, vellix2::SimdTier::k##Name},
inline const TierCase kTierCases[] = {VELLIX2_SIMD_SET_LIST(VX_TIER_CASE_, , )};
#undef VX_TIER_CASE_

inline void PrintTo(const TierCase& tier_case, std::ostream* os) {
    *os << tier_case.name;
}

inline std::string TierName(const testing::TestParamInfo<TierCase>& info) {
    return info.param.name;
}

// Holds the tier down for one scope and lifts the cap again at its end.
class TierCap {
public:
    explicit TierCap(vellix2::SimdTier cap) { vellix2::CapSimdTier(cap); }
    ~TierCap() { vellix2::CapSimdTier(vellix2::kTopSimdTier); }
    TierCap(const TierCap&) = delete;
    TierCap& operator=(const TierCap&) = delete;
};

}  // namespace vxtest

// Skips the current test unless the processor has `tier_case`'s instruction set.
#define VX_SKIP_UNLESS_TIER(tier_case)                                            \
    do {                                                                          \
        if (!vellix2::ProcessorHas((tier_case).tier))                             \
            GTEST_SKIP() << "processor lacks the " << (tier_case).name << " set"; \
    } while (0)

// var = the family's table for `tier_case`'s set (getters: a family's ...Getters);
// skips the current test where the processor or the build lacks the set.
#define VX_ROWS_OR_SKIP(var, getters, tier_case)                                       \
    do {                                                                               \
        VX_SKIP_UNLESS_TIER(tier_case);                                                \
        var = (getters)((tier_case).tier);                                             \
        if (!var) GTEST_SKIP() << "this build has no " << (tier_case).name << " rows"; \
    } while (0)

#endif  // VELLIX2_TESTS_KERNELS_SET_WALK_H
