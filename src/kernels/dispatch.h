// The one dispatch idiom of the kernel families. A family declares one getter per
// instruction set of the list (kernels/simd_sets.h) with VELLIX2_DECLARE_SET_GETTERS:
//
//   struct ShadowRows { ... };
//   VELLIX2_DECLARE_SET_GETTERS(const ShadowRows*, ShadowRows)
//
// declares ShadowRowsPlain(), ShadowRowsSse2(), ... ShadowRowsWasm() and the table
// ShadowRowsGetters of all of them, indexed by the tier. The plain getter answers the
// plain form; every other answers null where the build or the processor lacks its set
// (never the plain form in its place). The family's chooser asks ChooseTier at each
// call, so the tier cap of tests (CapSimdTier) takes effect at once.
#ifndef VELLIX2_KERNELS_DISPATCH_H
#define VELLIX2_KERNELS_DISPATCH_H

#include "kernels/simd_sets.h"
#include "kernels/simd_tier.h"

namespace vellix2 {

// One getter per set of the list, indexed by the tier.
template <class T>
struct SetGetters {
    T (*of[kSimdTierCount])();
    T operator()(SimdTier set) const { return of[static_cast<int>(set)](); }
};

// What an instruction-set file's getter answers: `rows` where the processor has `set`.
template <class T>
T IfProcessorHas(SimdTier set, T rows) {
    return ProcessorHas(set) ? rows : nullptr;
}

// The rows of the best set that the processor offers, the cap allows and the build has
// (a null getter is passed over); the plain form where none does.
template <class T>
T ChooseTier(const SetGetters<T>& getters) {
    for (int i = kSimdTierCount - 1; i > 0; --i) {
        const SimdTier set = static_cast<SimdTier>(i);
        if (!SimdSetActive(set)) continue;
        if (const T t = getters(set)) return t;
    }
    return getters(SimdTier::kPlain);
}

}  // namespace vellix2

#define VELLIX2_SET_GETTER_DECL_(Name, name, Type, Family) Type Family##Name();
#define VELLIX2_SET_GETTER_ENTRY_(Name, name, Type, Family) &Family##Name,
#define VELLIX2_DECLARE_SET_GETTERS(Type, Family)                 \
    VELLIX2_SIMD_SET_LIST(VELLIX2_SET_GETTER_DECL_, Type, Family) \
    inline constexpr ::vellix2::SetGetters<Type> Family##Getters{ \
        {VELLIX2_SIMD_SET_LIST(VELLIX2_SET_GETTER_ENTRY_, Type, Family)}};

#endif  // VELLIX2_KERNELS_DISPATCH_H
