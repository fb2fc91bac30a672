// A small timing loop over one call of each kernel family, for builds where Google
// Benchmark does not run (WebAssembly under node) and natively for comparison. Each case
// is run until a batch takes at least 20 ms, then timed in 9 batches; the median time per
// call is printed as
//   family WIDTHxHEIGHT MICROSECONDS
// Natively the vector tier is held at SSE2 (the tier SIMD128 is compared with).
//   vellix2_bench_runner [FILTER]   (cases whose name contains FILTER)
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/surfaces.h"
#if !defined(__EMSCRIPTEN__)
#include "kernels/simd_tier.h"
#endif

namespace {

using vxsurf::Fmt;

// Fills a new surface with pseudo-random bytes from lo to hi, both included. The same seed gives
// the same bytes, so runs and platforms time the same data.
vxsurf::SurfacePtr Noise(Fmt f, int w, int h, std::uint32_t seed, int lo = 0, int hi = 255) {
    vxsurf::SurfacePtr s = vxsurf::CreateSurface(w, h, vxsurf::PixelFormatOf(f));
    DDSURFACEDESC d = {};
    // Lock needs dwSize set on entry and fills in lpSurface and lPitch.
    d.dwSize = sizeof(d);
    s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    const int bytes = vxsurf::Info(f).bytes;
    for (int y = 0; y < h; ++y) {
        // Rows are lPitch bytes apart, which can be more than w * bytes; any padding is left
        // alone.
        auto* row = static_cast<std::uint8_t*>(d.lpSurface) + std::ptrdiff_t(y) * d.lPitch;
        for (int x = 0; x < w * bytes; ++x) {
            // The arithmetic wraps modulo 2^32 by design. The value is taken from the top eight
            // bits because the low bits of such a generator repeat after short periods.
            seed = seed * 1664525u + 1013904223u;
            // With the default range the modulus is 256 and the byte stays as it is; with 0 to 1
            // it becomes 0 or 1.
            row[x] = std::uint8_t(lo + int((seed >> 24) % unsigned(hi - lo + 1)));
        }
    }
    s->Unlock(d.lpSurface);
    return s;
}

// Doubles the batch until it lasts 20 ms, so the clock's resolution and overhead hardly count. A 3
// ms call goes through 1, 2, 4 and 8 calls and stops at 8, about 24 ms. These trial batches also
// warm the caches and are not among the results.
double MedianMicroseconds(const std::function<void()>& call) {
    using clock = std::chrono::steady_clock;
    int n = 1;
    for (;;) {
        const auto t0 = clock::now();
        for (int i = 0; i < n; ++i) call();
        // The cap ends the search even for a call too short to fill 20 ms.
        if (clock::now() - t0 >= std::chrono::milliseconds(20) || n >= (1 << 20)) break;
        n *= 2;
    }
    std::vector<double> times;
    for (int b = 0; b < 9; ++b) {
        const auto t0 = clock::now();
        for (int i = 0; i < n; ++i) call();
        times.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count() / n);
    }
    std::sort(times.begin(), times.end());
    // Index 4 of the 9 sorted times, with four on either side, so a few batches disturbed by other
    // work don't shift the result.
    return times[times.size() / 2];
}

struct Case {
    const char* family;
    // Splitting the two steps keeps the making of surfaces out of the measured time.
    std::function<std::function<void()>(int w, int h)> make;  // set-up, then the timed call
};

}  // namespace

int main(int argc, char** argv) {
#if !defined(__EMSCRIPTEN__)
    // Comes before any case is made or run, so they all use the same tier.
    vellix2::CapSimdTier(vellix2::SimdTier::kSse2);
#endif
    const std::string filter = argc > 1 ? argv[1] : "";
    const Case cases[] = {
        {"alpha_const", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 1));
             // std::function needs a callable it can copy. Copies of the closure share this
             // surface through the shared_ptr instead of duplicating it, and it lives as long as
             // any of them.
             auto src = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 2));
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>([=] {
                 wrap->BltAlphaConst(0, 0, src->get(), nullptr, nullptr, 100, nullptr, nullptr);
             });
         }},
        {"alpha_plane", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 3));
             auto src = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 4));
             auto plane = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::P8, w, h, 5));
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>([=] {
                 wrap->BltAlphaPlane(0, 0, src->get(), nullptr, plane->get(), nullptr, nullptr);
             });
         }},
        {"shadow", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 6));
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>([=] { wrap->ShadowBlt(nullptr, 30, nullptr); });
         }},
        {"shadow_565", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB565, w, h, 7));
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>([=] { wrap->ShadowBlt(nullptr, 30, nullptr); });
         }},
        {"shadow_mask", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 8));
             // Bytes of 0 or 1 make all-zero pixels common enough to match the key of 0 set below;
             // over the full byte range hardly any would.
             auto mask = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 9, 0, 1));
             vxsurf::SetSourceKey(mask->get(), 0);
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>(
                 [=] { wrap->ShadowBltWithMask(0, 0, 40, mask->get(), nullptr); });
         }},
        {"bump", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 10));
             auto map = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::P8, w, h, 11));
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>(
                 [=] { wrap->BumpBlt(0, 0, map->get(), nullptr, 60, nullptr, nullptr); });
         }},
        {"bump_palette", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::P8, w, h, 12));
             PALETTEENTRY pal[256];
             // The BYTE casts wrap: at i = 37, i * 7 is 259 and is stored as 3.
             for (int i = 0; i < 256; ++i)
                 pal[i] = {BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
             vxsurf::AttachPalette(dst->get(), pal);
             auto map = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::P8, w, h, 13));
             auto wrap = std::make_shared<CSurfaceWrapper>(dst->get());
             return std::function<void()>(
                 [=] { wrap->BumpBlt(0, 0, map->get(), nullptr, 60, nullptr, nullptr); });
         }},
        {"tex_span", [](int w, int h) {
             auto dst = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 14));
             auto src = std::make_shared<vxsurf::SurfacePtr>(Noise(Fmt::RGB32, w, h, 15));
             return std::function<void()>([=] {
                 // A slightly turned full-size quad: every row a long span.
                 POINT quad[4] = {{w / 16, 0}, {w, h / 16}, {w - w / 16, h}, {0, h - h / 16}};
                 // At 256x256 the corners are (16,0), (256,16), (240,256) and (0,240), so the quad
                 // stays within the surface's edges.
                 BltTex(dst->get(), quad, nullptr, src->get(), nullptr);
             });
         }},
    };
    // About 2 million pixels against 65,536, so the cost of memory traffic can be told from that
    // of the kernel itself.
    const int sizes[][2] = {{1920, 1080}, {256, 256}};
    for (const Case& c : cases) {
        // Matches any part of the name: "shadow" also runs shadow_565 and shadow_mask. No filter
        // runs every case.
        if (!filter.empty() && std::string(c.family).find(filter) == std::string::npos) continue;
        for (const auto& s : sizes) {
            // Made afresh for each size and dropped at the end of the pass, so the large surfaces
            // don't pile up.
            const std::function<void()> call = c.make(s[0], s[1]);
            std::printf("%s %dx%d %.2f\n", c.family, s[0], s[1], MedianMicroseconds(call));
            // Shows each result as soon as it is ready, even when the output goes to a pipe.
            std::fflush(stdout);
        }
    }
    return 0;
}
