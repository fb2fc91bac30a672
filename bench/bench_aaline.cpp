// AALine: lines per second for 100-pixel lines (100 steps along the major axis) on a
// 256 x 256 32-bit surface, through the surface's device context, next to SDL2_gfx's
// anti-aliased line on a software renderer over a 32-bit SDL surface. Both draw pixel by
// pixel through their platform's pixel calls, blending with what is there.
#include <cmath>
#include <vector>

#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>

#include "bench_common.h"
#include "platform/platform.h"
#include "support/surfaces.h"

#ifdef VELLIX2_HAVE_SDL2_GFX
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#endif

namespace {

constexpr int kSize = 256;
constexpr int kLines = 32;

struct LineSpec {
    double x1, y1, x2, y2;
};

// Lines through the middle of the surface at angles spread over half a turn, each with
// a major extent of exactly 100 pixels and fractional end points.
std::vector<LineSpec> Lines() {
    std::vector<LineSpec> lines;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < kLines; ++i) {
        const double t = pi * i / kLines;
        const double c = std::cos(t), s = std::sin(t);
        const double major = std::fabs(c) > std::fabs(s) ? std::fabs(c) : std::fabs(s);
        const double dx = 100 * c / major, dy = 100 * s / major;
        const double x = 78.3 + (i % 3) * 0.25, y = 77.6 + (i % 5) * 0.2;
        lines.push_back({x, y, x + dx, y + dy});
    }
    return lines;
}

void BM_AALine32(benchmark::State& state) {
    vxsurf::SurfacePtr surface;
    if (vxsurf::MakeSurface(kSize, kSize, vxsurf::PixelFormatOf(vxsurf::Fmt::RGB32), &surface) <
        0) {
        state.SkipWithError("no surface");
        return;
    }
    const std::vector<LineSpec> lines = Lines();
    {
        CSurfaceDC dc(surface.get(), nullptr);
        std::size_t i = 0;
        for (auto _ : state) {
            const LineSpec& l = lines[i];
            AALine(dc, l.x1, l.y1, l.x2, l.y2, RGB(255, 160, 32 + 8 * i));
            if (++i == lines.size()) i = 0;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_AALine32)->UseRealTime();

#ifdef VELLIX2_HAVE_SDL2_GFX
void BM_AALine32_SDL2_gfx(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    const std::vector<LineSpec> lines = Lines();
    std::size_t i = 0;
    for (auto _ : state) {
        const LineSpec& l = lines[i];
        aalineRGBA(renderer, static_cast<Sint16>(std::lround(l.x1)),
                   static_cast<Sint16>(std::lround(l.y1)), static_cast<Sint16>(std::lround(l.x2)),
                   static_cast<Sint16>(std::lround(l.y2)), 255, 160, static_cast<Uint8>(32 + 8 * i),
                   255);
        if (++i == lines.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_AALine32_SDL2_gfx)->UseRealTime();
VX_BENCH_RATIO("AALine 32 vs SDL2_gfx aalineRGBA, 100-pixel lines", "BM_AALine32/real_time",
               "BM_AALine32_SDL2_gfx/real_time", 1.5);
#endif

}  // namespace
