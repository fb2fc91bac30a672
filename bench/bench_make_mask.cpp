// MakeMask on a colour-keyed 32-bit surface (about a quarter of the pixels keyed), with
// and without a border, at 1920x1080 (cycling surfaces larger than the cache) and 256x256.
// Each call creates the mask surface, fills it and releases it afterwards.
//
// Names: MakeMask/32k/border<n>/<size>/real_time.
#include <vellix2/surface_wrapper.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "support/surfaces.h"

namespace {

constexpr DWORD kKey = 0x00FF00FF;

struct Size {
    int w, h;
    const char* name;
};
const Size kSizes[] = {{1920, 1080, "1920x1080"}, {256, 256, "256x256"}};

// A keyed 32-bit surface over benchmark-owned memory; empty when refused.
vxsurf::SurfacePtr KeyedSurface(std::uint8_t* bits, int w, int h) {
    vxsurf::SurfacePtr s;
    if (vxsurf::MakeSurfaceOver(bits, w, h, w * 4, vxsurf::PixelFormatOf(vxsurf::Fmt::RGB32), &s) >=
        0)
        vxsurf::SetSourceKey(s.get(), kKey);
    return s;
}

void RunMakeMask(benchmark::State& state, const Size& size, int border) {
    const std::size_t bytes = static_cast<std::size_t>(size.w) * size.h * 4;
    // Per set: the source and the mask made from it.
    const int sets = vxbench::SetCount(bytes + bytes / 4, vxbench::IsMemoryBound(size.w, size.h));
    vxbench::BufferRing ring(bytes, sets, 31);
    std::vector<vxsurf::SurfacePtr> surfaces;
    std::vector<std::unique_ptr<CSurfaceWrapper>> wrappers;
    for (std::size_t n = 0; n < ring.size(); ++n) {
        // A quarter of the pixels carry the key, the rest random colours.
        std::uint8_t* p = ring.at(n);
        std::uint32_t r = 12345;
        for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
            r = r * 1103515245u + 12345u;
            if ((r >> 16) % 4 == 0) std::memcpy(p + i, &kKey, 4);
        }
        vxsurf::SurfacePtr s = KeyedSurface(p, size.w, size.h);
        if (!s) {
            state.SkipWithError("surface over memory refused");
            break;
        }
        wrappers.push_back(std::make_unique<CSurfaceWrapper>(s.get()));
        surfaces.push_back(std::move(s));
    }
    std::size_t n = 0;
    for (auto _ : state) {
        if (wrappers.empty()) break;
        IDirectDrawSurface2* mask = nullptr;
        wrappers[n]->MakeMask(&mask, border, 0, 255);
        if (mask) mask->Release();
        if (++n == wrappers.size()) n = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(size.w) * size.h);
}

struct Registrar {
    Registrar() {
        for (const Size& size : kSizes)
            for (int border : {0, 4}) {
                const std::string name =
                    "MakeMask/32k/border" + std::to_string(border) + "/" + size.name;
                benchmark::RegisterBenchmark(name.c_str(), [size, border](benchmark::State& st) {
                    RunMakeMask(st, size, border);
                })->UseRealTime();
            }
        for (const Size& size : kSizes) {
            const std::string mm = std::string("MakeMask/32k/border0/") + size.name + "/real_time";
            const std::string memcpy_name = "BM_Memcpy/bpp:4/w:" + std::to_string(size.w) +
                                            "/h:" + std::to_string(size.h) + "/real_time";
            vxbench::Ratios().push_back(
                {std::string("MakeMask 32 keyed / memcpy 32, ") + size.name, mm, memcpy_name, 0});
        }
    }
};
const Registrar registrar;

}  // namespace
