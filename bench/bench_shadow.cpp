// Shadow passes at 5-6-5 and 32 bits, plain and vector, next to memcpy of the same
// buffer (bench_memcpy.cpp) and pixman darkening the same image (OVER of solid black
// at alpha = strength). Each case does what one ShadowBlt call does per image: the
// 16-bit plain case builds its table, the vector case prepares its multiplier.
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "effects/kernels/shadow_kernels.h"
#include "support/surfaces.h"
#include "kernels/simd_tier.h"

#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#ifdef VELLIX2_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using namespace vellix2;

// Percent of darkening. It becomes a factor of 0.5 in Shadow565 and a 16-bit alpha in
// PixmanDarken, so changing it here keeps both sides comparable.
constexpr int kStrength = 50;

// Variants: the sets of kernels/simd_sets.h; plain runs the rows of the closed gate.
using Variant = vellix2::SimdTier;

// Null has two readings: for plain it is the expected result and goes on to the passes, while for
// a vector set it means there are no rows and the registration below leaves the case out.
const ShadowRows* RowsOf(Variant v) {
    if (v == Variant::kPlain) return nullptr;
    return vellix2::ShadowRowsGetters(static_cast<vellix2::SimdTier>(v));
}

// The passes work in place, so a case needs one ring and no separate source. The order of the
// members matters: bytes is declared before ring because the ring's initialiser reads it.
struct Setup {
    int w, h, bpp;
    std::size_t bytes;
    vxbench::BufferRing ring;
    // At 1920x1080 a 32-bit image takes 8,294,400 bytes and the ring holds 26 of them; at 16 bits
    // it holds 51. A 256x256 case gets a single buffer.
    Setup(int width, int height, int bytes_per_pixel)
        : w(width),
          h(height),
          bpp(bytes_per_pixel),
          bytes(static_cast<std::size_t>(width) * height * bytes_per_pixel),
          ring(bytes, vxbench::SetCount(bytes, vxbench::IsMemoryBound(width, height)), 3) {}
    // Rows are tightly packed, with no padding between them.
    std::ptrdiff_t pitch() const { return static_cast<std::ptrdiff_t>(w) * bpp; }
};

// Buffers are filled only when the ring is built, so later rounds darken pixels that were already
// darkened. Refilling them inside the loop would be timed as well.
void Shadow32(benchmark::State& state, Variant v, int w, int h) {
    Setup s(w, h, 4);
    const ShadowRows* rows = RowsOf(v);
    for (auto _ : state) {
        std::uint8_t* p = s.ring.next();
        ShadowPassBytes(p, s.pitch(), w, h, 4, kStrength, rows);
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}

void Shadow565(benchmark::State& state, Variant v, int w, int h) {
    Setup s(w, h, 2);
    const ShadowRows* rows = RowsOf(v);
    // Strength 50 gives 0.5. The divisor has to be a double, since 50 / 100 in int would be 0.
    const double factor = 1.0 - kStrength / 100.0;
    const Shadow16Layout layout{5, 6, 5};
    // One entry for each possible 16-bit pixel, 128 KiB in all. It is allocated once, so only
    // filling it counts towards the time.
    std::unique_ptr<std::uint16_t[]> table(new std::uint16_t[65536]);
    for (auto _ : state) {
        std::uint8_t* p = s.ring.next();
        // Declared inside the loop because the multiplier is prepared anew for each image, as part
        // of the measured work.
        Shadow16Arith arith;
        // Plain has null rows and goes to the table at once. A vector variant also ends there if
        // the preparation returns false, and its figure would then be that of the table pass.
        if (rows && PrepareShadow16Arith(factor, layout, &arith)) {
            ShadowPass16Arith(p, s.pitch(), w, h, arith, rows);
        } else {
            BuildShadowTable16(table.get(), factor, 5, 6, 5);
            ShadowPass16Table(p, s.pitch(), w, h, table.get());
        }
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}

#ifdef VELLIX2_HAVE_PIXMAN
// Composites a translucent black over each image in turn. The format and bpp arguments must agree,
// as bpp sets both the buffer size and the stride.
void PixmanDarken(benchmark::State& state, pixman_format_code_t format, int bpp, int w, int h) {
    Setup s(w, h, bpp);
    std::vector<pixman_image_t*> images;
    // The pixman images wrap the ring's memory without copying it, so they must not be used after
    // the Setup is gone. Creating them here keeps that cost out of the loop.
    for (std::size_t i = 0; i < s.ring.size(); ++i)
        images.push_back(pixman_image_create_bits(
            format, w, h, reinterpret_cast<std::uint32_t*>(s.ring.at(i)), w * bpp));
    // The product is computed in int before narrowing: 65535 * 50 / 100 = 32767, about half
    // opacity. OVER then leaves each colour channel at about half its value.
    const pixman_color_t black{0, 0, 0, static_cast<std::uint16_t>(0xFFFF * kStrength / 100)};
    pixman_image_t* solid = pixman_image_create_solid_fill(&black);
    std::size_t i = 0;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, images[i], 0, 0, 0, 0, 0, 0, w, h);
        // Steps through the images as next() does for the shadow passes, so large sizes are read
        // from memory here too.
        if (++i == images.size()) i = 0;
        benchmark::ClobberMemory();
    }
    pixman_image_unref(solid);
    // Drops the image headers only; the pixels belong to the ring, which frees them when the
    // function returns.
    for (pixman_image_t* img : images) pixman_image_unref(img);
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}
#endif

// The whole ShadowBlt call on a surface of the software platform, to show what the frame
// (clipping, lock, unlock) adds to the pass at a small size.
void ShadowBltFrame(benchmark::State& state, int bits, int w, int h) {
    // Any bits value other than 32 selects 5-6-5. There is no ring: one surface is used for the
    // whole run, so it suits sizes that stay in cache.
    vxsurf::SurfacePtr s;
    if (vxsurf::MakeSurface(
            w, h, vxsurf::PixelFormatOf(bits == 32 ? vxsurf::Fmt::RGB32 : vxsurf::Fmt::RGB565),
            &s) < 0) {
        state.SkipWithError("cannot create a surface");
        return;
    }
    CSurfaceWrapper wrapper(s.get());
    // From here on the loop depends on the wrapper alone to keep the surface alive.
    s.reset();
    for (auto _ : state) {
        wrapper.ShadowBlt(nullptr, kStrength, nullptr);
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}

// One processor test as CSurfaceWrapper::UseMMX makes it on every call.
void MmxGateQuery(benchmark::State& state) {
    // Handing the result to DoNotOptimize keeps the compiler from dropping it as unused.
    for (auto _ : state) benchmark::DoNotOptimize(HasMMXsupport());
    state.SetItemsProcessed(state.iterations());
}

// name() yields the 1920x1080 form used at the end of the benchmark names, which the ratio strings
// below spell out by hand.
struct Size {
    int w, h;
    std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

// The first size has 2,073,600 pixels, over the 1,048,576 limit of IsMemoryBound, and the second
// 65,536, well under it.
const Size kSizes[] = {{1920, 1080}, {256, 256}};

// Names: BM_Shadow/<32|565>/<plain|sse2|avx2|avx512>/<w>x<h>,
// BM_PixmanDarken/<32|565>/<w>x<h>.
const bool kRegistered = [] {
    for (const Size& size : kSizes) {
        // Lists only the sets this processor has, so a case that cannot run is left out instead of
        // being reported as skipped.
        for (const vxbench::SetVariant& set : vxbench::SetVariants()) {
            const Variant v = set.tier;
            // Plain has to be let through explicitly, since RowsOf gives null for it as well.
            if (v != Variant::kPlain && !RowsOf(v)) continue;
            // The arguments after the function are passed to it behind the state. The set's name
            // becomes part of the benchmark name and must agree with the spelling in the ratios.
            benchmark::RegisterBenchmark(
                ("BM_Shadow/32/" + std::string(set.name) + "/" + size.name()).c_str(), Shadow32, v,
                size.w, size.h)
                ->UseRealTime();
            benchmark::RegisterBenchmark(
                ("BM_Shadow/565/" + std::string(set.name) + "/" + size.name()).c_str(), Shadow565,
                v, size.w, size.h)
                ->UseRealTime();
        }
#ifdef VELLIX2_HAVE_PIXMAN
        // The format has an unused top byte, matching the four bytes per pixel of the 32-bit
        // shadow pass.
        benchmark::RegisterBenchmark(("BM_PixmanDarken/32/" + size.name()).c_str(), PixmanDarken,
                                     PIXMAN_x8r8g8b8, 4, size.w, size.h)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_PixmanDarken/565/" + size.name()).c_str(), PixmanDarken,
                                     PIXMAN_r5g6b5, 2, size.w, size.h)
            ->UseRealTime();
#endif
    }
    // Only the small size is registered, where the fixed cost of a call weighs most against the
    // pass.
    benchmark::RegisterBenchmark("BM_ShadowBlt/32/256x256", ShadowBltFrame, 32, 256, 256)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ShadowBlt/565/256x256", ShadowBltFrame, 16, 256, 256)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_HasMMXsupport", MmxGateQuery)->UseRealTime();
    return true;
}();

}  // namespace

// A goal of 1.0 asks the pass to handle pixels at least as fast as memcpy copies them. Both names
// need the /real_time ending that UseRealTime adds.
VX_BENCH_RATIO("shadow 32 avx2 vs memcpy, 1920x1080", "BM_Shadow/32/avx2/1920x1080/real_time",
               "BM_Memcpy/bpp:4/w:1920/h:1080/real_time", 1.0);
VX_BENCH_RATIO("shadow 32 sse2 vs memcpy, 1920x1080", "BM_Shadow/32/sse2/1920x1080/real_time",
               "BM_Memcpy/bpp:4/w:1920/h:1080/real_time", 0);
// Asks for twice pixman's rate in cache. The pixman benchmarks exist only in builds with
// VELLIX2_HAVE_PIXMAN, but the ratio is registered in either case.
VX_BENCH_RATIO("shadow 32 avx2 vs pixman, 256x256", "BM_Shadow/32/avx2/256x256/real_time",
               "BM_PixmanDarken/32/256x256/real_time", 2.0);
VX_BENCH_RATIO("shadow 565 avx2 vs pixman, 256x256", "BM_Shadow/565/avx2/256x256/real_time",
               "BM_PixmanDarken/565/256x256/real_time", 2.0);
VX_BENCH_RATIO("shadow 32 sse2 vs pixman, 256x256", "BM_Shadow/32/sse2/256x256/real_time",
               "BM_PixmanDarken/32/256x256/real_time", 0);
VX_BENCH_RATIO("shadow 565 sse2 vs pixman, 256x256", "BM_Shadow/565/sse2/256x256/real_time",
               "BM_PixmanDarken/565/256x256/real_time", 0);
VX_BENCH_RATIO("shadow 32 avx2 vs plain, 256x256", "BM_Shadow/32/avx2/256x256/real_time",
               "BM_Shadow/32/plain/256x256/real_time", 0);
VX_BENCH_RATIO("shadow 565 avx2 vs plain (table), 256x256", "BM_Shadow/565/avx2/256x256/real_time",
               "BM_Shadow/565/plain/256x256/real_time", 0);
VX_BENCH_RATIO("shadow 32 avx2 vs plain, 1920x1080", "BM_Shadow/32/avx2/1920x1080/real_time",
               "BM_Shadow/32/plain/1920x1080/real_time", 0);
VX_BENCH_RATIO("shadow 565 avx2 vs plain (table), 1920x1080",
               "BM_Shadow/565/avx2/1920x1080/real_time", "BM_Shadow/565/plain/1920x1080/real_time",
               0);
// The denominator is the two-byte memcpy, so both sides move the same number of bytes per pixel.
VX_BENCH_RATIO("shadow 565 avx2 vs memcpy, 1920x1080", "BM_Shadow/565/avx2/1920x1080/real_time",
               "BM_Memcpy/bpp:2/w:1920/h:1080/real_time", 0);
// Shows the cost of the whole call: a ratio of 0.8 would mean that it takes 1.25 times as long as
// the bare AVX2 pass.
VX_BENCH_RATIO("ShadowBlt call vs 32 avx2 pass, 256x256", "BM_ShadowBlt/32/256x256/real_time",
               "BM_Shadow/32/avx2/256x256/real_time", 0);
VX_BENCH_RATIO("ShadowBlt call vs 565 avx2 pass, 256x256", "BM_ShadowBlt/565/256x256/real_time",
               "BM_Shadow/565/avx2/256x256/real_time", 0);
// The AVX-512 rows against their AVX2 twins: >= 1.5x in cache, no slower from memory.
VX_BENCH_RATIO("shadow 32 avx512 vs avx2, 256x256", "BM_Shadow/32/avx512/256x256/real_time",
               "BM_Shadow/32/avx2/256x256/real_time", 1.5);
// What bounds the 32-bit pass in cache: memcpy of the same bytes.
VX_BENCH_RATIO("shadow 32 avx512 vs memcpy, 256x256", "BM_Shadow/32/avx512/256x256/real_time",
               "BM_Memcpy/bpp:4/w:256/h:256/real_time", 0);
VX_BENCH_RATIO("shadow 32 avx512 vs avx2, 1920x1080", "BM_Shadow/32/avx512/1920x1080/real_time",
               "BM_Shadow/32/avx2/1920x1080/real_time", 1.0);
VX_BENCH_RATIO("shadow 565 avx512 vs avx2, 256x256", "BM_Shadow/565/avx512/256x256/real_time",
               "BM_Shadow/565/avx2/256x256/real_time", 1.5);
VX_BENCH_RATIO("shadow 565 avx512 vs avx2, 1920x1080", "BM_Shadow/565/avx512/1920x1080/real_time",
               "BM_Shadow/565/avx2/1920x1080/real_time", 1.0);
// Puts pixman against the same memcpy reference as the 32-bit passes, so their figures at this
// size can be read side by side.
VX_BENCH_RATIO("pixman 32 vs memcpy, 1920x1080", "BM_PixmanDarken/32/1920x1080/real_time",
               "BM_Memcpy/bpp:4/w:1920/h:1080/real_time", 0);
