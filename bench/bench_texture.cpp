// Rotated blit: BltRotate of a 32-bit and a 5-6-5 image turned by 30 degrees about its
// centre into a destination of the same size, next to pixman (nearest-filter affine
// transform, PIXMAN_OP_SRC, same destination) and SDL2_gfx rotozoomSurface (smoothing
// off). Rates are destination pixels per second:
//   BM_BltRotate, BM_PixmanRotate: the whole destination (w × h) per image;
//   BM_BltRotateWritten: the same BltRotate runs, counting only the pixels it writes
//     (the turned image cut to the destination);
//   BM_BltRotateWarm (large images only): BltRotate of one image set again and again, so
//     the images stay in the last-level cache where they fit;
//   BM_TexRotateKernel: the two triangles of the same turned quad drawn straight into
//     memory by the rasteriser with each build of its pixel loop (plain, SSE2, AVX2);
//   BM_Sdl2GfxRotate: the pixels rotozoomSurface writes (the whole turned image; it
//     allocates and zero-fills its own, larger result each call, which is timed, and
//     converts a 5-6-5 source to 32 bits first, as it does for every non-32-bit source).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"
#include "platform/platform.h"
#include "support/surfaces.h"

#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>

#include "kernels/simd_tier.h"
#include "texture/kernels/tex_span.h"
#include "texture/kernels/tex_triangle.h"

#ifdef VELLIX2_HAVE_PIXMAN
#include <pixman.h>
#endif
#ifdef VELLIX2_HAVE_SDL2_GFX
#include <SDL2/SDL.h>
#include <SDL2/SDL2_rotozoom.h>
#endif

namespace {

constexpr double kAngle = 3.14159265358979323846 / 6;  // 30 degrees

// A format of the shared table, as the peers want it too.
struct Format {
    explicit Format(vxsurf::Fmt format)
        : fmt(format),
          name(vxsurf::Info(format).name),
          bpp(vxsurf::Info(format).bytes),
          r(vxsurf::Info(format).r),
          g(vxsurf::Info(format).g),
          b(vxsurf::Info(format).b) {}
    vxsurf::Fmt fmt;
    const char* name;
    int bpp;
    DWORD r, g, b;
};
const Format k32(vxsurf::Fmt::RGB32);
const Format k565(vxsurf::Fmt::RGB565);

// A surface over caller-owned memory (rows packed).
vxsurf::SurfacePtr WrapSurface(std::uint8_t* bits, int w, int h, const Format& f) {
    return vxsurf::CreateSurfaceOver(bits, w, h, w * f.bpp, vxsurf::PixelFormatOf(f.fmt));
}

// Source and destination buffer sets, cycled so the large images come from memory.
struct Images {
    int w, h;
    const Format& f;
    std::size_t bytes;
    vxbench::BufferRing src, dst;
    // warm: one set, drawn again and again, so a large source stays in the processor's
    // last-level cache where it fits.
    Images(int width, int height, const Format& format, bool warm = false)
        : w(width),
          h(height),
          f(format),
          bytes(static_cast<std::size_t>(width) * height * format.bpp),
          src(bytes, warm ? 1 : vxbench::SetCount(2 * bytes, vxbench::IsMemoryBound(width, height)),
              5),
          dst(bytes, static_cast<int>(src.size()), 6) {}
};

struct Surfaces {
    std::vector<vxsurf::SurfacePtr> src, dst;
    explicit Surfaces(Images& im) {
        for (std::size_t i = 0; i < im.src.size(); ++i) {
            src.push_back(WrapSurface(im.src.at(i), im.w, im.h, im.f));
            dst.push_back(WrapSurface(im.dst.at(i), im.w, im.h, im.f));
        }
    }
};

HRESULT Rotate(IDirectDrawSurface2* dst, IDirectDrawSurface2* src, int w, int h) {
    RECT rect = {0, 0, w, h};
    POINT centre = {w / 2, h / 2};
    return BltRotate(dst, &rect, kAngle, &centre, src, nullptr, nullptr);
}

// The number of destination pixels BltRotate writes: draw an all-ones image onto zeros.
double WrittenPixels(int w, int h, const Format& f) {
    const std::size_t bytes = static_cast<std::size_t>(w) * h * f.bpp;
    std::vector<std::uint8_t> src(bytes, 0xFF), dst(bytes, 0);
    Rotate(WrapSurface(dst.data(), w, h, f).get(), WrapSurface(src.data(), w, h, f).get(), w, h);
    double n = 0;
    for (std::size_t i = 0; i < bytes; i += static_cast<std::size_t>(f.bpp)) n += dst[i] != 0;
    return n;
}

void BltRotateBench(benchmark::State& state, const Format* f, int w, int h, bool written,
                    bool warm) {
    Images im(w, h, *f, warm);
    Surfaces s(im);
    std::size_t i = 0;
    for (auto _ : state) {
        if (Rotate(s.dst[i].get(), s.src[i].get(), w, h) != S_OK)
            state.SkipWithError("BltRotate failed");
        if (++i == s.src.size()) i = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, written ? WrittenPixels(w, h, *f) : static_cast<double>(w) * h);
}

// The rasteriser alone, with a given pixel-loop build, on the quad BltRotate draws.
void KernelRotate(benchmark::State& state, const Format* f, int w, int h,
                  const vellix2::TexSpanRows* rows) {
    Images im(w, h, *f);
    RECT rect = {0, 0, w, h};
    POINT centre = {w / 2, h / 2};
    POINT q[4];
    BuildScaledRotatedVertexList(rect, centre, kAngle, 1.0, q);
    const vellix2::TexVertex tris[2][3] = {
        {{q[0].x, q[0].y, 0, 0}, {q[2].x, q[2].y, w - 1, h - 1}, {q[3].x, q[3].y, 0, h - 1}},
        {{q[0].x, q[0].y, 0, 0}, {q[1].x, q[1].y, w - 1, 0}, {q[2].x, q[2].y, w - 1, h - 1}}};
    const vellix2::TexClip clip = {0, 0, w, h};
    const int pitch = w * f->bpp;
    std::size_t i = 0;
    for (auto _ : state) {
        for (const auto& tri : tris)
            vellix2::TexTriangleWithRows(f->bpp, false, rows, tri, im.dst.at(i), pitch, clip, pitch,
                                         im.src.at(i), 0);
        if (++i == im.src.size()) i = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}

#ifdef VELLIX2_HAVE_PIXMAN
void PixmanRotate(benchmark::State& state, const Format* f, int w, int h) {
    Images im(w, h, *f);
    const pixman_format_code_t code = f->bpp == 4 ? PIXMAN_x8r8g8b8 : PIXMAN_r5g6b5;
    // pixman maps destination to source: the inverse turn about the centre.
    const double c = std::cos(kAngle), sn = std::sin(kAngle);
    const double cx = w / 2, cy = h / 2;
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(c);
    t.matrix[0][1] = pixman_double_to_fixed(sn);
    t.matrix[0][2] = pixman_double_to_fixed(cx - (c * cx + sn * cy));
    t.matrix[1][0] = pixman_double_to_fixed(-sn);
    t.matrix[1][1] = pixman_double_to_fixed(c);
    t.matrix[1][2] = pixman_double_to_fixed(cy - (-sn * cx + c * cy));
    std::vector<pixman_image_t*> src, dst;
    for (std::size_t i = 0; i < im.src.size(); ++i) {
        src.push_back(pixman_image_create_bits(
            code, w, h, reinterpret_cast<std::uint32_t*>(im.src.at(i)), w * f->bpp));
        dst.push_back(pixman_image_create_bits(
            code, w, h, reinterpret_cast<std::uint32_t*>(im.dst.at(i)), w * f->bpp));
        pixman_image_set_transform(src.back(), &t);
        pixman_image_set_filter(src.back(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src[i], nullptr, dst[i], 0, 0, 0, 0, 0, 0, w, h);
        if (++i == src.size()) i = 0;
        benchmark::ClobberMemory();
    }
    for (auto* p : src) pixman_image_unref(p);
    for (auto* p : dst) pixman_image_unref(p);
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}
#endif

#ifdef VELLIX2_HAVE_SDL2_GFX
SDL_Surface* SdlSurface(std::uint8_t* bits, int w, int h, const Format& f) {
    return SDL_CreateRGBSurfaceFrom(bits, w, h, f.bpp * 8, w * f.bpp, f.r, f.g, f.b, 0);
}

void Sdl2GfxRotate(benchmark::State& state, const Format* f, int w, int h) {
    Images im(w, h, *f);
    std::vector<SDL_Surface*> src;
    for (std::size_t i = 0; i < im.src.size(); ++i)
        src.push_back(SdlSurface(im.src.at(i), w, h, *f));
    // SDL2_gfx rotates counter-clockwise for a positive angle; the direction costs nothing.
    const double degrees = -30.0;
    std::size_t i = 0;
    for (auto _ : state) {
        SDL_Surface* r = rotozoomSurface(src[i], degrees, 1.0, SMOOTHING_OFF);
        if (!r) state.SkipWithError("rotozoomSurface failed");
        SDL_FreeSurface(r);
        if (++i == src.size()) i = 0;
    }
    // The pixels it writes: those of its result that take a source pixel, counted on an
    // all-ones image (its result starts as zeros).
    std::vector<std::uint8_t> ones(static_cast<std::size_t>(w) * h * f->bpp, 0xFF);
    SDL_Surface* s = SdlSurface(ones.data(), w, h, *f);
    SDL_Surface* r = rotozoomSurface(s, degrees, 1.0, SMOOTHING_OFF);
    double written = 0;
    if (r) {
        SDL_LockSurface(r);
        const int rbpp = r->format->BytesPerPixel;
        for (int y = 0; y < r->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(r->pixels) + y * r->pitch;
            for (int x = 0; x < r->w; ++x) {
                std::uint32_t v = 0;
                std::memcpy(&v, row + x * rbpp, static_cast<std::size_t>(rbpp));
                written += v != 0;
            }
        }
        SDL_UnlockSurface(r);
        SDL_FreeSurface(r);
    }
    SDL_FreeSurface(s);
    for (auto* p : src) SDL_FreeSurface(p);
    vxbench::SetMpix(state, written);
}
#endif

struct Size {
    int w, h;
    std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

const Size kSizes[] = {{1920, 1080}, {256, 256}};

// Names: BM_BltRotate/<32|565>/<w>x<h>, BM_BltRotateWritten/..., BM_PixmanRotate/...,
// BM_TexRotateKernel/<32|565>/<plain|sse2|avx2>/<w>x<h>,
// BM_Sdl2GfxRotate/..., each with /real_time.
const bool kRegistered = [] {
    for (const Size& size : kSizes) {
        for (const Format* f : {&k32, &k565}) {
            const std::string tail = std::string(f->name) + "/" + size.name();
            benchmark::RegisterBenchmark(("BM_BltRotate/" + tail).c_str(), BltRotateBench, f,
                                         size.w, size.h, false, false)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("BM_BltRotateWritten/" + tail).c_str(), BltRotateBench, f,
                                         size.w, size.h, true, false)
                ->UseRealTime();
            if (vxbench::IsMemoryBound(size.w, size.h))
                benchmark::RegisterBenchmark(("BM_BltRotateWarm/" + tail).c_str(), BltRotateBench,
                                             f, size.w, size.h, false, true)
                    ->UseRealTime();
            std::vector<std::pair<const char*, const vellix2::TexSpanRows*>> builds = {
                {"plain", nullptr}};
            for (const vxbench::SetVariant& v : vxbench::VectorSetVariants())
                if (const vellix2::TexSpanRows* rows = vellix2::TexSpanRowsGetters(v.tier))
                    builds.push_back({v.name, rows});
            for (const auto& b : builds)
                benchmark::RegisterBenchmark(("BM_TexRotateKernel/" + std::string(f->name) + "/" +
                                              b.first + "/" + size.name())
                                                 .c_str(),
                                             KernelRotate, f, size.w, size.h, b.second)
                    ->UseRealTime();
#ifdef VELLIX2_HAVE_PIXMAN
            benchmark::RegisterBenchmark(("BM_PixmanRotate/" + tail).c_str(), PixmanRotate, f,
                                         size.w, size.h)
                ->UseRealTime();
#endif
#ifdef VELLIX2_HAVE_SDL2_GFX
            benchmark::RegisterBenchmark(("BM_Sdl2GfxRotate/" + tail).c_str(), Sdl2GfxRotate, f,
                                         size.w, size.h)
                ->UseRealTime();
#endif
        }
    }
    return true;
}();

}  // namespace

VX_BENCH_RATIO("rotate 32 vs pixman, 1920x1080", "BM_BltRotate/32/1920x1080/real_time",
               "BM_PixmanRotate/32/1920x1080/real_time", 2.0);
VX_BENCH_RATIO("rotate 565 vs pixman, 1920x1080", "BM_BltRotate/565/1920x1080/real_time",
               "BM_PixmanRotate/565/1920x1080/real_time", 2.0);
VX_BENCH_RATIO("rotate 32 vs pixman, 256x256", "BM_BltRotate/32/256x256/real_time",
               "BM_PixmanRotate/32/256x256/real_time", 2.0);
VX_BENCH_RATIO("rotate 565 vs pixman, 256x256", "BM_BltRotate/565/256x256/real_time",
               "BM_PixmanRotate/565/256x256/real_time", 2.0);
VX_BENCH_RATIO("rotate 32 vs SDL2_gfx (pixels written), 1920x1080",
               "BM_BltRotateWritten/32/1920x1080/real_time",
               "BM_Sdl2GfxRotate/32/1920x1080/real_time", 1.0);
VX_BENCH_RATIO("rotate 565 vs SDL2_gfx (pixels written), 1920x1080",
               "BM_BltRotateWritten/565/1920x1080/real_time",
               "BM_Sdl2GfxRotate/565/1920x1080/real_time", 1.0);
VX_BENCH_RATIO("rotate 32 vs SDL2_gfx (pixels written), 256x256",
               "BM_BltRotateWritten/32/256x256/real_time", "BM_Sdl2GfxRotate/32/256x256/real_time",
               1.0);
VX_BENCH_RATIO("rotate 565 vs SDL2_gfx (pixels written), 256x256",
               "BM_BltRotateWritten/565/256x256/real_time",
               "BM_Sdl2GfxRotate/565/256x256/real_time", 1.0);
VX_BENCH_RATIO("rotate 565 vs memcpy, 1920x1080", "BM_BltRotate/565/1920x1080/real_time",
               "BM_Memcpy/bpp:2/w:1920/h:1080/real_time", 0);
VX_BENCH_RATIO("rotate 32 vs memcpy, 1920x1080", "BM_BltRotate/32/1920x1080/real_time",
               "BM_Memcpy/bpp:4/w:1920/h:1080/real_time", 0.6);
// The same rotation with its images left in the cache, and the in-cache pixel rate: what
// the slanted reads of a source in memory cost.
VX_BENCH_RATIO("rotate 32 from memory vs in cache, 1920x1080",
               "BM_BltRotate/32/1920x1080/real_time", "BM_BltRotateWarm/32/1920x1080/real_time", 0);
VX_BENCH_RATIO("rotate 32 in cache vs memcpy, 1920x1080", "BM_BltRotateWarm/32/1920x1080/real_time",
               "BM_Memcpy/bpp:4/w:1920/h:1080/real_time", 0);
VX_BENCH_RATIO("rotate kernel 32 avx2 vs plain, 1920x1080",
               "BM_TexRotateKernel/32/avx2/1920x1080/real_time",
               "BM_TexRotateKernel/32/plain/1920x1080/real_time", 0);
VX_BENCH_RATIO("rotate kernel 565 avx2 vs plain, 1920x1080",
               "BM_TexRotateKernel/565/avx2/1920x1080/real_time",
               "BM_TexRotateKernel/565/plain/1920x1080/real_time", 0);
VX_BENCH_RATIO("rotate kernel 32 avx2 vs plain, 256x256",
               "BM_TexRotateKernel/32/avx2/256x256/real_time",
               "BM_TexRotateKernel/32/plain/256x256/real_time", 2.5);
VX_BENCH_RATIO("rotate kernel 565 avx2 vs plain, 256x256",
               "BM_TexRotateKernel/565/avx2/256x256/real_time",
               "BM_TexRotateKernel/565/plain/256x256/real_time", 2.5);
VX_BENCH_RATIO("rotate kernel 32 sse2 vs plain, 256x256",
               "BM_TexRotateKernel/32/sse2/256x256/real_time",
               "BM_TexRotateKernel/32/plain/256x256/real_time", 0);
VX_BENCH_RATIO("rotate kernel 565 sse2 vs plain, 256x256",
               "BM_TexRotateKernel/565/sse2/256x256/real_time",
               "BM_TexRotateKernel/565/plain/256x256/real_time", 0);
VX_BENCH_RATIO("rotate kernel 32 plain vs pixman, 256x256",
               "BM_TexRotateKernel/32/plain/256x256/real_time",
               "BM_PixmanRotate/32/256x256/real_time", 0);
VX_BENCH_RATIO("rotate kernel 32 plain vs pixman, 1920x1080",
               "BM_TexRotateKernel/32/plain/1920x1080/real_time",
               "BM_PixmanRotate/32/1920x1080/real_time", 0);
