// The vector-kernel gate: the processor's answer, and DisableMMX closing the gate for
// the rest of the process (checked in a child process so the other tests keep it open).
#include <gtest/gtest.h>
#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "surface/cpu_features.h"

#include "surface/cpu_features.h"
#include "texture/kernels/tex_span.h"

namespace {

TEST(MmxGate, ProcessorAnswer) {
    const int has = HasMMXsupport();
#if defined(__x86_64__) || defined(_M_X64)
    EXPECT_EQ(has, 1);  // every x86-64 processor has MMX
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
    const bool sse2 = vellix2::CpuHasSse2(), avx2 = vellix2::CpuHasAvx2();
    std::cout << "HasMMXsupport " << HasMMXsupport() << ", SSE2 " << (sse2 ? "yes" : "no")
              << ", AVX2 " << (avx2 ? "yes" : "no") << "\n";
    const char* expected = std::getenv("VELLIX2_EXPECT_VECTOR");
    const std::string want = expected ? expected : "";
    if (want.find("sse2") != std::string::npos) {
        EXPECT_TRUE(sse2);
    }
    if (want.find("avx2") != std::string::npos) {
        EXPECT_TRUE(avx2);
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
    EXPECT_EQ(vellix2::ActiveSimdTier(), cpu);
    for (SimdTier cap : {SimdTier::kPlain, SimdTier::kSse2, SimdTier::kAvx2, SimdTier::kAvx512}) {
        vellix2::CapSimdTier(cap);
        const SimdTier want = cap < cpu ? cap : cpu;
        EXPECT_EQ(vellix2::ActiveSimdTier(), want);
        EXPECT_EQ(vellix2::CpuHasSse2(), want >= SimdTier::kSse2);
        EXPECT_EQ(vellix2::CpuHasAvx2(), want >= SimdTier::kAvx2);
        EXPECT_EQ(vellix2::CpuHasAvx512(), want >= SimdTier::kAvx512);
#if defined(__x86_64__) || defined(__i386__)
        // A family that picks per call follows the cap.
        const vellix2::TexSpanRows* expected =
            want == SimdTier::kPlain  ? nullptr
            : want == SimdTier::kSse2 ? &vellix2::TexSpanRowsSSE2()
                                      : &vellix2::TexSpanRowsAVX2();
        EXPECT_EQ(vellix2::GetTexSpanRows(), expected);
#endif
    }
    vellix2::CapSimdTier(SimdTier::kAvx512);
    EXPECT_EQ(vellix2::ActiveSimdTier(), cpu);
}

}  // namespace
