// The instruction sets of the kernel families, named once. Everything that walks the sets
// comes from this list: the tier (simd_tier.h), the getters each family declares and the
// dispatch over them (dispatch.h), the processor's answer for each (cpu_detect.h), the
// tests' walk over sets and the benchmarks' variants.
//
// Each entry is X(Name, name, a, b): `Name` spells the set in symbols (ShadowRowsAvx2),
// `name` in file names (shadow_kernels_avx2.cpp), in test and benchmark names and in the
// processor facts (CpuFacts::avx2); a and b pass the caller's own arguments through.
//
// Order: plain first, then each architecture's sets from the weakest to the strongest
// (x86, then Arm, then WebAssembly's SIMD128). A processor has the sets of one architecture only,
// so "the best set it has" is the last one of the list it has, and a cap (CapSimdTier) at a set
// holds off every later entry: on x86 a cap at SSE2 leaves SSE2, on Arm a cap at NEON leaves NEON,
// and a cap at plain leaves plain everywhere.
#ifndef VELLIX2_KERNELS_SIMD_SETS_H
#define VELLIX2_KERNELS_SIMD_SETS_H

#define VELLIX2_SIMD_SET_LIST(X, a, b) \
    X(Plain, plain, a, b)              \
    X(Sse2, sse2, a, b)                \
    X(Avx2, avx2, a, b)                \
    X(Avx512, avx512, a, b)            \
    X(Neon, neon, a, b)                \
    X(Wasm, wasm, a, b)

namespace vellix2 {

#define VELLIX2_SIMD_SET_ENUM_(Name, name, a, b) k##Name,
// The instruction sets, in the list's order; kPlain is the plain C++ form of each
// family's arithmetic, which every build has.
enum class SimdTier : int { VELLIX2_SIMD_SET_LIST(VELLIX2_SIMD_SET_ENUM_, , ) };
#undef VELLIX2_SIMD_SET_ENUM_

#define VELLIX2_SIMD_SET_COUNT_(Name, name, a, b) +1
constexpr int kSimdTierCount = 0 VELLIX2_SIMD_SET_LIST(VELLIX2_SIMD_SET_COUNT_, , );
#undef VELLIX2_SIMD_SET_COUNT_

// The last entry: a cap there holds nothing off.
constexpr SimdTier kTopSimdTier = static_cast<SimdTier>(kSimdTierCount - 1);

#define VELLIX2_SIMD_SET_NAME_(Name, name, a, b) #name,
// The sets' names in file names, tests and benchmarks, indexed by the tier.
constexpr const char* kSimdTierNames[kSimdTierCount] = {
    VELLIX2_SIMD_SET_LIST(VELLIX2_SIMD_SET_NAME_, , )};
#undef VELLIX2_SIMD_SET_NAME_

constexpr const char* SimdTierName(SimdTier tier) {
    return kSimdTierNames[static_cast<int>(tier)];
}

}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_SETS_H
