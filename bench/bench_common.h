// Shared benchmark helpers: buffer sets that defeat the cache for large images, the
// Mpix/s counter, and a registry of ratios printed after the run (vector vs plain,
// Vellix2 vs peers), so one run shows every goal.
#ifndef VELLIX2_BENCH_COMMON_H
#define VELLIX2_BENCH_COMMON_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernels/simd_tier.h"

namespace vxbench {

// The benchmarks' variants: the instruction sets of kernels/simd_sets.h the processor has,
// by their number in the list (0: plain) and their name. Sets it lacks are not registered.
struct SetVariant {
    int number;
    const char* name;
    vellix2::SimdTier tier;
};
inline std::vector<SetVariant> SetVariants() {
    std::vector<SetVariant> v;
    for (int i = 0; i < vellix2::kSimdTierCount; ++i) {
        const vellix2::SimdTier tier = static_cast<vellix2::SimdTier>(i);
        if (vellix2::ProcessorHas(tier)) v.push_back({i, vellix2::SimdTierName(tier), tier});
    }
    return v;
}
// The same, after plain only: the vector sets.
inline std::vector<SetVariant> VectorSetVariants() {
    std::vector<SetVariant> v = SetVariants();
    v.erase(v.begin());
    return v;
}
// Their numbers, as benchmark arguments.
inline std::vector<std::int64_t> SetArgs() {
    std::vector<std::int64_t> a;
    for (const SetVariant& s : SetVariants()) a.push_back(s.number);
    return a;
}

// Total bytes cycled through by memory-bound cases: well above any last-level cache.
constexpr std::size_t kMemoryBoundBytes = 200u << 20;

// Number of buffer sets of `bytes_per_set` so that cycling through them touches about
// kMemoryBoundBytes (large images), or 1 for images that should stay in cache.
inline int SetCount(std::size_t bytes_per_set, bool memory_bound) {
    if (!memory_bound || bytes_per_set == 0) return 1;
    std::size_t n = (kMemoryBoundBytes + bytes_per_set - 1) / bytes_per_set;
    return n < 2 ? 2 : static_cast<int>(n);
}

// Whether an image of w × h pixels is benchmarked as memory-bound (the 1920×1080 cases)
// rather than in cache (the 256×256 cases).
inline bool IsMemoryBound(int w, int h) { return static_cast<long>(w) * h > 1024L * 1024L; }

// `count` buffers of `bytes` each, 64-byte aligned, filled with a deterministic
// pattern; next() hands them out in turn.
class BufferRing {
public:
    BufferRing(std::size_t bytes, int count, std::uint32_t seed = 1) : m_bytes(bytes) {
        for (int i = 0; i < count; ++i) {
            std::size_t rounded = (bytes + 63) / 64 * 64;
            auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(64, rounded ? rounded : 64));
            // Eight bytes per step: the large sets are hundreds of megabytes, made again
            // for every repetition.
            std::uint64_t s = (seed * 2654435761u + static_cast<std::uint64_t>(i) * 97u + 1u) |
                              std::uint64_t{1} << 63;
            for (std::size_t k = 0; k < bytes; k += 8) {
                s ^= s << 13;
                s ^= s >> 7;
                s ^= s << 17;
                std::memcpy(p + k, &s, bytes - k < 8 ? bytes - k : 8);
            }
            m_buffers.push_back(p);
        }
    }
    ~BufferRing() {
        for (auto* p : m_buffers) std::free(p);
    }
    BufferRing(const BufferRing&) = delete;
    BufferRing& operator=(const BufferRing&) = delete;

    std::uint8_t* next() {
        std::uint8_t* p = m_buffers[m_index];
        if (++m_index == m_buffers.size()) m_index = 0;
        return p;
    }
    std::uint8_t* at(std::size_t i) const { return m_buffers[i % m_buffers.size()]; }
    std::size_t size() const { return m_buffers.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t*> m_buffers;
    std::size_t m_bytes;
    std::size_t m_index = 0;
};

// Sets the "Mpix/s" counter: pixels handled per iteration, as a rate.
inline void SetMpix(benchmark::State& state, double pixels_per_iteration) {
    state.counters["Mpix/s"] = benchmark::Counter(
        pixels_per_iteration * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
}

// A ratio goal: rate(numerator) / rate(denominator) should be at least `goal` (0: no
// goal, only reported). Names are full benchmark names as printed. The rate is the
// "Mpix/s" counter when a run has one, else "sprites/s", else items per second.
struct Ratio {
    std::string label;
    std::string numerator;
    std::string denominator;
    double goal;
};

std::vector<Ratio>& Ratios();

struct RatioRegistrar {
    RatioRegistrar(const char* label, const char* numerator, const char* denominator,
                   double goal) {
        Ratios().push_back({label, numerator, denominator, goal});
    }
};

#define VX_CAT2(a, b) a##b
#define VX_CAT(a, b) VX_CAT2(a, b)
// Registers a ratio printed after the run, e.g.
// VX_BENCH_RATIO("32-bit shadow vs memcpy", "BM_Shadow32/avx2/1920", "BM_Memcpy/1920", 1.0);
#define VX_BENCH_RATIO(label, numerator, denominator, goal)         \
    static ::vxbench::RatioRegistrar VX_CAT(vx_ratio_, __LINE__)( \
        label, numerator, denominator, goal)

}  // namespace vxbench

#endif  // VELLIX2_BENCH_COMMON_H
