// The vector-kernel gate: the processor's answer, and DisableMMX closing the gate for
// the rest of the process (checked in a child process so the other tests keep it open).
#include <gtest/gtest.h>
#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "kernels/simd_tier.h"

#include "kernels/simd_tier.h"
#include "texture/kernels/tex_span.h"

namespace {

TEST(MmxGate, ProcessorAnswer) {
    const int has = HasMMXsupport();
#if defined(__x86_64__) || defined(_M_X64)
    EXPECT_EQ(has, 1);  // every x86-64 processor has MMX
#elif defined(__aarch64__) || defined(_M_ARM64)
    EXPECT_EQ(has, 1);  // every AArch64 processor has NEON, which the vector kernels use
#elif defined(__wasm_simd128__)
    EXPECT_EQ(has, 1);  // the SIMD128 rows run wherever the module loads
#elif !(defined(__i386__) || defined(_M_IX86))
    EXPECT_EQ(has, 0);
#endif
    // Asked again, the same answer; the gate follows it until DisableMMX.
    EXPECT_EQ(HasMMXsupport(), has);
    EXPECT_EQ(CSurfaceWrapper::UseMMX(), has != 0);
    EXPECT_EQ(CSurfaceWrapper::UseMMX(), has != 0);
}

// What the vector dispatch sees, printed for the log. A run that must exercise given
// instruction sets (an emulated processor, say) names them in VELLIX2_EXPECT_VECTOR
// ("sse2,avx2"), so that a processor lacking one fails here instead of the kernel
// tests quietly leaving that build out.
TEST(MmxGate, VectorInstructionSetsTheRunExpects) {
    const bool sse2 = vellix2::SimdSetActive(vellix2::SimdTier::kSse2);
    const bool avx2 = vellix2::SimdSetActive(vellix2::SimdTier::kAvx2);
    const bool neon = vellix2::SimdSetActive(vellix2::SimdTier::kNeon);
    const bool wasm = vellix2::SimdSetActive(vellix2::SimdTier::kWasm);
    // The sets of other architectures are named only where they run.
    std::cout << "HasMMXsupport " << HasMMXsupport() << ", SSE2 " << (sse2 ? "yes" : "no")
              << ", AVX2 " << (avx2 ? "yes" : "no") << (neon ? ", NEON yes" : "")
              << (wasm ? ", SIMD128 yes" : "") << "\n";
    const char* expected = std::getenv("VELLIX2_EXPECT_VECTOR");
    const std::string want = expected ? expected : "";
    if (want.find("sse2") != std::string::npos) {
        EXPECT_TRUE(sse2);
    }
    if (want.find("avx2") != std::string::npos) {
        EXPECT_TRUE(avx2);
    }
    if (want.find("wasm") != std::string::npos) {
        EXPECT_TRUE(wasm);
    }
    if (want.find("neon") != std::string::npos) {
        EXPECT_TRUE(neon);
    }
    if (!want.empty()) {
        EXPECT_EQ(HasMMXsupport(), 1);
    }
}

#if GTEST_HAS_DEATH_TEST
TEST(MmxGateDeathTest, DisableMmxIsFinal) {
    EXPECT_EXIT(
        {
            CSurfaceWrapper::DisableMMX();
            const bool closed = !CSurfaceWrapper::UseMMX() && !CSurfaceWrapper::UseMMX();
            std::exit(closed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

// The tier cap holds the kernel families' choice down for tests and fuzz targets, and
// lifting it restores the processor's tier.
TEST(SimdTier, CapHoldsTheChoiceDown) {
    using vellix2::SimdTier;
    const SimdTier cpu = vellix2::ProcessorSimdTier();
#if defined(__x86_64__) || defined(_M_X64)
    EXPECT_GE(cpu, SimdTier::kSse2);
#endif
#if defined(__aarch64__)
    EXPECT_EQ(cpu, SimdTier::kNeon);
#endif
    EXPECT_TRUE(vellix2::ProcessorHas(SimdTier::kPlain));
    EXPECT_TRUE(vellix2::ProcessorHas(cpu));
    EXPECT_EQ(vellix2::ActiveSimdTier(), cpu);
    for (int c = 0; c < vellix2::kSimdTierCount; ++c) {
        const SimdTier cap = static_cast<SimdTier>(c);
        vellix2::CapSimdTier(cap);
        // The last set at or before the cap that the processor has.
        SimdTier want = SimdTier::kPlain;
        for (int i = 0; i <= c; ++i)
            if (vellix2::ProcessorHas(static_cast<SimdTier>(i))) want = static_cast<SimdTier>(i);
        EXPECT_EQ(vellix2::ActiveSimdTier(), want) << vellix2::SimdTierName(cap);
        for (int i = 0; i < vellix2::kSimdTierCount; ++i) {
            const SimdTier set = static_cast<SimdTier>(i);
            EXPECT_EQ(vellix2::SimdSetActive(set), i <= c && vellix2::ProcessorHas(set));
        }
        // A family that picks per call follows the cap: texture spans have rows up to AVX2.
        const vellix2::TexSpanRows* expected = nullptr;
        for (int i = 0; i <= c; ++i)
            if (const vellix2::TexSpanRows* rows = vellix2::TexSpanRowsGetters(static_cast<SimdTier>(i)))
                expected = rows;
        EXPECT_EQ(vellix2::ChooseTexSpanRows(), expected) << vellix2::SimdTierName(cap);
    }
    vellix2::CapSimdTier(vellix2::kTopSimdTier);
    EXPECT_EQ(vellix2::ActiveSimdTier(), cpu);
}

}  // namespace
