// The vector-kernel gate: the processor's answer, and DisableMMX closing the gate for
// the rest of the process (checked in a child process so the other tests keep it open).
#include <gtest/gtest.h>
#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#include <cstdlib>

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

}  // namespace
