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

namespace {

constexpr DWORD kKey = 0x00FF00FF;

struct Size {
    int w, h;
    const char* name;
};
const Size kSizes[] = {{1920, 1080, "1920x1080"}, {256, 256, "256x256"}};

IDirectDraw2* MaskBenchDirectDraw() {
    static IDirectDraw2* dd = [] {
        IDirectDraw* dd1 = nullptr;
        IDirectDraw2* dd2 = nullptr;
        if (DirectDrawCreate(nullptr, &dd1, nullptr) == DD_OK && dd1) {
            dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2));
            dd1->Release();
        }
        return dd2;
    }();
    return dd;
}

// A keyed 32-bit surface over benchmark-owned memory.
IDirectDrawSurface2* KeyedSurface(std::uint8_t* bits, int w, int h) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags =
        DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_PITCH;
    desc.dwWidth = static_cast<DWORD>(w);
    desc.dwHeight = static_cast<DWORD>(h);
    desc.lPitch = w * 4;
    desc.lpSurface = bits;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 32;
    desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = 0xFF00;
    desc.ddpfPixelFormat.dwBBitMask = 0xFF;
    IDirectDrawSurface* s1 = nullptr;
    if (MaskBenchDirectDraw()->CreateSurface(&desc, &s1, nullptr) != DD_OK || !s1) return nullptr;
    IDirectDrawSurface2* s2 = nullptr;
    s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
    s1->Release();
    if (!s2) return nullptr;
    DDCOLORKEY key = {kKey, kKey};
    s2->SetColorKey(DDCKEY_SRCBLT, &key);
    return s2;
}

void RunMakeMask(benchmark::State& state, const Size& size, int border) {
    const std::size_t bytes = static_cast<std::size_t>(size.w) * size.h * 4;
    // Per set: the source and the mask made from it.
    const int sets = vxbench::SetCount(bytes + bytes / 4, vxbench::IsMemoryBound(size.w, size.h));
    vxbench::BufferRing ring(bytes, sets, 31);
    std::vector<IDirectDrawSurface2*> surfaces;
    std::vector<std::unique_ptr<CSurfaceWrapper>> wrappers;
    for (std::size_t n = 0; n < ring.size(); ++n) {
        // A quarter of the pixels carry the key, the rest random colours.
        std::uint8_t* p = ring.at(n);
        std::uint32_t r = 12345;
        for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
            r = r * 1103515245u + 12345u;
            if ((r >> 16) % 4 == 0) std::memcpy(p + i, &kKey, 4);
        }
        IDirectDrawSurface2* s = KeyedSurface(p, size.w, size.h);
        if (!s) {
            state.SkipWithError("surface over memory refused");
            break;
        }
        surfaces.push_back(s);
        wrappers.push_back(std::make_unique<CSurfaceWrapper>(s));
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
    wrappers.clear();
    for (auto* s : surfaces) s->Release();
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
