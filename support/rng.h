// The one small deterministic generator of the tests, the benchmarks and the tool: an
// xorshift over 32 bits, the same stream for a seed on every machine.
#ifndef VELLIX2_SUPPORT_RNG_H
#define VELLIX2_SUPPORT_RNG_H

#include <cstdint>

namespace vxsurf {

struct Rng {
    std::uint32_t state;
    explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 24); }
    // Uniform enough over [lo, hi] (hi >= lo), for test data.
    int In(int lo, int hi) {
        return lo + static_cast<int>(Next() % (static_cast<std::uint32_t>(hi - lo) + 1u));
    }
    std::int64_t In64(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
};

}  // namespace vxsurf

#endif  // VELLIX2_SUPPORT_RNG_H
