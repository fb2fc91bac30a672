// The memory-speed reference: memcpy of an image-sized buffer, in Mpix/s for 4-byte
// and 2-byte pixels, cycling buffer sets like the memory-bound effect benchmarks.
#include "bench_common.h"

namespace {

void BM_Memcpy(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    const int h = static_cast<int>(state.range(2));
    const std::size_t bytes = static_cast<std::size_t>(w) * h * bpp;
    const int sets = vxbench::SetCount(2 * bytes, vxbench::IsMemoryBound(w, h));
    vxbench::BufferRing src(bytes, sets, 1), dst(bytes, sets, 2);
    for (auto _ : state) {
        std::uint8_t* d = dst.next();
        std::memcpy(d, src.next(), bytes);
        benchmark::DoNotOptimize(d);
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}

}  // namespace

// Names: BM_Memcpy/<bytes per pixel>/<width>/<height>
BENCHMARK(BM_Memcpy)
    ->ArgNames({"bpp", "w", "h"})
    ->Args({4, 1920, 1080})
    ->Args({4, 256, 256})
    ->Args({2, 1920, 1080})
    ->Args({2, 256, 256})
    ->Args({3, 1920, 1080})
    ->Args({3, 256, 256})
    ->UseRealTime();
