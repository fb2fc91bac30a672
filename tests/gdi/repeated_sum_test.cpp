#include "gdi/aa_line_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using vellix2::AdvanceRepeatedSum;

double Naive(double y, double step, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) y += step;
    return y;
}

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Equal bit for bit (so -0 and +0 differ, and NaN equals NaN of the same payload).
void ExpectSameBits(double expected, double actual, const char* what) {
    EXPECT_EQ(Bits(expected), Bits(actual))
        << what << ": expected " << expected << ", got " << actual;
}

struct Case {
    double y, step;
    std::uint64_t count;
};

TEST(AdvanceRepeatedSum, EqualsTheNaiveLoop) {
    const double ulp1 = 0x1p-52;  // spacing of doubles in [1, 2)
    const Case cases[] = {
        {0.25, 0.3, 100000},             // an AALine slope over many binades
        {-1000.75, 0.3, 100000},         // crossing zero upwards
        {1000.75, -0.7, 3000},           // crossing zero downwards
        {5.5, 1.0 / 3, 1000000},         // inexact step
        {1.0, 0.5 * ulp1, 1000},         // tie from an even value: absorbed
        {1.0 + ulp1, 0.5 * ulp1, 1000},  // tie from an odd value: one step to even, then stuck
        {1.0, 1.5 * ulp1, 300000},       // ties that go up by 2 units each time
        {1.0, 2.5 * ulp1, 300000},       // ties that go up by 2 units each time
        {1.0 + ulp1, 2.5 * ulp1, 300000},
        {1.0, 0.49 * ulp1, 1000},  // below half a unit: absorbed
        {2.0, -0.3 * ulp1, 10},    // at a binade boundary the spacing below is finer
        {-2.0, 0.3 * ulp1, 10},
        {1.9999999999, 1e-11, 1000000},  // across the top of a binade
        {3.0, 1e-300, 1000},             // far too small to move anything
        {1e-310, 1e-311, 1000},          // subnormal values
        {0.0, 0.0, 5},
        {-0.0, 0.0, 5},  // -0 + 0 is +0
        {7.0, 0.0, 5},
        {1e308, 1e308, 5},  // overflow to infinity and stay there
        {0.1, -0.2, 2000000},
        {123456789.123, 0.001, 2000000},
        {-3.5, 1.0, 7},  // a handful of steps: no run at all
    };
    for (const Case& c : cases) {
        ExpectSameBits(Naive(c.y, c.step, c.count), AdvanceRepeatedSum(c.y, c.step, c.count),
                       "case");
    }
}

TEST(AdvanceRepeatedSum, RandomSlopesAndStartsMatchTheNaiveLoop) {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 400; ++i) {
        // Slopes as AALine forms them: a ratio of whole pixel counts, |slope| <= 1.
        const double den = static_cast<double>(next() % 5000 + 1);
        const double num = static_cast<double>(static_cast<std::int64_t>(next() % 10001) - 5000);
        const double step = std::fabs(num) <= den ? num / den : den / num;
        const double start =
            std::ldexp(static_cast<double>(static_cast<std::int64_t>(next() % 2000001) - 1000000),
                       -static_cast<int>(next() % 30));
        const std::uint64_t count = next() % 20000;
        ExpectSameBits(Naive(start, step, count), AdvanceRepeatedSum(start, step, count), "random");
    }
}

TEST(AdvanceRepeatedSum, HugeCountsFinishAtOnce) {
    // Every partial sum is representable here.
    ExpectSameBits(0x1p40 + 0.5, AdvanceRepeatedSum(0.5, 1.0, std::uint64_t{1} << 40), "1");
    // From 2^52 on, -0.5 is a tie that rounds back to the even value: absorbed.
    ExpectSameBits(-0x1p52, AdvanceRepeatedSum(0.0, -0.5, std::uint64_t{1} << 62), "2");
    // 2^53 + 1 is not representable: adding 1 to 2^53 is absorbed.
    ExpectSameBits(0x1p53, AdvanceRepeatedSum(0.0, 1.0, std::uint64_t{1} << 62), "3");
    const double nan = std::nan("");
    EXPECT_TRUE(std::isnan(AdvanceRepeatedSum(nan, 1.0, std::uint64_t{1} << 62)));
    EXPECT_TRUE(std::isnan(AdvanceRepeatedSum(1.0, nan, std::uint64_t{1} << 62)));
}

}  // namespace
