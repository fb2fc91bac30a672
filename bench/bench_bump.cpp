// Bump mapping and masked shadow: plain and vector passes at 5-6-5, 24 and 32 bits,
// against memcpy of the destination from the same run; the palette-table rebuild.
#include <climits>
#include <functional>
#include <string>

#include "bench_common.h"
#include "effects/bump_palette.h"
#include "effects/kernels/bump_kernels.h"
#include "effects/kernels/bump_palette_kernels.h"
#include "effects/kernels/shadow_mask_kernels.h"
#include "kernels/simd_tier.h"

namespace {

// Variants: numbers of kernels/simd_sets.h (0: plain).
enum Variant { kPlain = 0, kSse2 = 1, kAvx2 = 2, kAvx512 = 3 };
// The values are bits per pixel. They serve as the layout argument, appear as such in the
// benchmark names, and give the pixel size in bytes when divided by 8.
enum Layout { k565 = 16, k24 = 24, k32 = 32 };

// 16 gives 2, 24 gives 3 and 32 gives 4. The result sizes the buffers and pitches, and also fills
// the bpp field of the BM_Memcpy name a ratio is compared with.
int BppOf(int layout) {
    return layout / 8;
}

// The pass to measure, or null (with the benchmark skipped) when the processor or the
// build lacks the set.
using Pass = std::function<void(std::uint8_t*, std::ptrdiff_t, const std::uint8_t*,
                                std::ptrdiff_t, int, int, int)>;

// BumpPass16 takes three channel masks that the Pass signature has no place for, so this wrapper
// fixes them: red in the top five bits, green in the middle six, blue in the low five.
void Plain565(std::uint8_t* d, std::ptrdiff_t dp, const std::uint8_t* m, std::ptrdiff_t mp, int w,
              int h, int s) {
    vellix2::BumpPass16(d, dp, m, mp, w, h, s, 0xF800, 0x07E0, 0x001F);
}

// Plain variants map to one function per layout, while the vector variants share one driver that
// gets a row set and a layout. An empty result is what BM_Bump tests before it allocates anything.
Pass PassFor(int layout, int variant) {
    if (variant == kPlain) {
        switch (layout) {
            case k565:
                return Plain565;
            case k24:
                return vellix2::BumpPass24;
            case k32:
                return vellix2::BumpPass32;
        }
        // Reached only for a layout outside the enum.
        return nullptr;
    }
    // The variant number is cast straight to SimdTier, so the numbers in Variant must stay equal
    // to the tier numbers that SetArgs() hands out.
    const vellix2::BumpRows* set =
        vellix2::BumpRowsGetters(static_cast<vellix2::SimdTier>(variant));
    if (!set) return nullptr;
    // Any layout other than 16 and 24 is taken as 32-bit here, unlike in the plain switch above.
    const vellix2::BumpLayout l = layout == k565  ? vellix2::BumpLayout::k565
                                  : layout == k24 ? vellix2::BumpLayout::k24
                                                  : vellix2::BumpLayout::k32;
    // The lambda keeps the pointer and not a copy of the rows, so the row set has to outlive the
    // returned Pass.
    return [set, l](std::uint8_t* d, std::ptrdiff_t dp, const std::uint8_t* m, std::ptrdiff_t mp,
                    int w, int h, int s) { vellix2::BumpVectorPassOf(*set, l, d, dp, m, mp, w, h, s); };
}

void BM_Bump(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const int variant = static_cast<int>(state.range(1));
    const int w = static_cast<int>(state.range(2));
    const int h = static_cast<int>(state.range(3));
    const Pass pass = PassFor(layout, variant);
    if (!pass) {
        state.SkipWithError("instruction set not available");
        return;
    }
    const int bpp = BppOf(layout);
    // Widening w first makes the whole product size_t arithmetic instead of int.
    const std::size_t dst_bytes = static_cast<std::size_t>(w) * h * bpp;
    // The bump map has one byte per pixel whatever the layout, which is why its pitch in the call
    // below is simply w.
    const std::size_t map_bytes = static_cast<std::size_t>(w) * h;
    // At 1920x1080 and 32 bits a set is 8,294,400 + 2,073,600 = 10,368,000 bytes, so 21 sets are
    // needed to cover 200 MiB. At 256x256 the image is not memory-bound and one set is reused.
    const int sets = vxbench::SetCount(dst_bytes + map_bytes, vxbench::IsMemoryBound(w, h));
    // Both rings have the same count and advance once per iteration, so a destination always meets
    // the same map. The different seeds keep their contents from being equal.
    vxbench::BufferRing dst(dst_bytes, sets, 3), map(map_bytes, sets, 4);
    for (auto _ : state) {
        std::uint8_t* d = dst.next();
        pass(d, static_cast<std::ptrdiff_t>(w) * bpp, map.next(), w, w, h, 50);
        benchmark::DoNotOptimize(d);
        benchmark::ClobberMemory();
    }
    // The rate counts pixels, not bytes, as BM_Memcpy does, so the two can be divided for the same
    // bpp and size.
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}

// Names: BM_Bump/layout:<16|24|32>/variant:<set number; 0 the plain kernels>/w:<w>/h:<h>
BENCHMARK(BM_Bump)
    ->ArgNames({"layout", "variant", "w", "h"})
    ->ArgsProduct({{k565, k24, k32}, vxbench::SetArgs(), {1920}, {1080}})
    ->ArgsProduct({{k565, k24, k32}, vxbench::SetArgs(), {256}, {256}})
    ->UseRealTime();

// Vector against plain and against memcpy of the destination, for every layout and size.
const bool kBumpRatios = [] {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1920, 1080}, Size{256, 256}}) {
        for (int layout : {k32, k24, k565}) {
            const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
            // Must match the end of the printed benchmark name exactly; the library appends
            // /real_time because the benchmark is registered with UseRealTime.
            const std::string tail =
                "/w:" + std::to_string(s.w) + "/h:" + std::to_string(s.h) + "/real_time";
            // For 32 bits at 1920x1080, variant 2 gives
            // BM_Bump/layout:32/variant:2/w:1920/h:1080/real_time.
            auto bump = [&](int variant) {
                return "BM_Bump/layout:" + std::to_string(layout) +
                       "/variant:" + std::to_string(variant) + tail;
            };
            const std::string memcpy_name = "BM_Memcpy/bpp:" + std::to_string(BppOf(layout)) + tail;
            const std::string what = "bump " + std::to_string(layout) + "-bit ";
            // Only the 32-bit 1920x1080 case carries goals for AVX2: four times plain and half the
            // memcpy rate. Elsewhere the 0.0 means the ratio is only reported.
            const bool goal = layout == k32 && s.w == 1920;
            vxbench::Ratios().push_back(
                {what + "avx2 vs plain " + size, bump(kAvx2), bump(kPlain), goal ? 4.0 : 0.0});
            vxbench::Ratios().push_back(
                {what + "sse2 vs plain " + size, bump(kSse2), bump(kPlain), 0.0});
            vxbench::Ratios().push_back(
                {what + "avx2 vs memcpy " + size, bump(kAvx2), memcpy_name, goal ? 0.5 : 0.0});
            vxbench::Ratios().push_back(
                {what + "plain vs memcpy " + size, bump(kPlain), memcpy_name, 0.0});
            // AVX-512 >= 1.5x AVX2 at 256x256, no slower at 1920x1080.
            vxbench::Ratios().push_back({what + "avx512 vs avx2 " + size, bump(kAvx512),
                                         bump(kAvx2), s.w == 256 ? 1.5 : 1.0});
        }
    }
    // The value is of no interest; it lets the initialiser run the registrations during static
    // initialisation.
    return true;
}();

// A 256-colour palette at strength 50: six nearest-colour searches over 256 entries for
// each of the 256 entries. Reported per rebuild.
void BM_BumpPaletteRebuild(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    const vellix2::BumpPaletteRows* set =
        vellix2::BumpPaletteRowsGetters(static_cast<vellix2::SimdTier>(variant));
    // A missing set and a set without a builder end in the same null test.
    const vellix2::BumpPaletteRowsBuilder build = set ? set->build : nullptr;
    if (!build) {
        state.SkipWithError("instruction set not available");
        return;
    }
    // One palette of 1024 bytes, four for each of the 256 entries. The same one is rebuilt from in
    // every iteration.
    vxbench::BufferRing pal(1024, 1, 9);
    std::uint8_t rows[7][256];
    // Computed before the loop, so the timing covers the table build alone.
    const int step = vellix2::BumpPaletteStep(50);
    for (auto _ : state) {
        build(pal.at(0), step, rows);
        benchmark::DoNotOptimize(rows);
        benchmark::ClobberMemory();
    }
    // One item is one whole rebuild. With no Mpix/s counter set, the ratios below fall back to
    // items per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_BumpPaletteRebuild)
    ->ArgNames({"variant"})
    ->ArgsProduct({vxbench::SetArgs()})
    ->Unit(benchmark::kMicrosecond);

// These names have no /real_time ending, because this benchmark is registered without UseRealTime.
VX_BENCH_RATIO("palette rebuild avx2 vs plain", "BM_BumpPaletteRebuild/variant:2",
               "BM_BumpPaletteRebuild/variant:0", 0);
VX_BENCH_RATIO("palette rebuild avx512 vs avx2", "BM_BumpPaletteRebuild/variant:3",
               "BM_BumpPaletteRebuild/variant:2", 1.5);
VX_BENCH_RATIO("palette rebuild sse2 vs plain", "BM_BumpPaletteRebuild/variant:1",
               "BM_BumpPaletteRebuild/variant:0", 0);

// Masked shadow, half of the mask pixels keyed, at strength 50.
void BM_ShadowMask(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const int variant = static_cast<int>(state.range(1));
    const int w = static_cast<int>(state.range(2));
    const int h = static_cast<int>(state.range(3));
    // There is no separate plain branch as in PassFor: variant 0 also gets its rows from this
    // getter.
    const vellix2::ShadowMaskRows* rows =
        vellix2::ShadowMaskRowsGetters(static_cast<vellix2::SimdTier>(variant));
    if (!rows) {
        state.SkipWithError("instruction set not available");
        return;
    }
    const int bpp = BppOf(layout);
    // The channel masks follow the layout: 5-6-5 for 16 bits, 8-8-8 for everything else.
    const std::uint32_t r = layout == k565 ? 0xF800 : 0xFF0000;
    const std::uint32_t g = layout == k565 ? 0x07E0 : 0x00FF00;
    const std::uint32_t b = layout == k565 ? 0x001F : 0x0000FF;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * bpp;
    // The mask has the destination's pixel format, so a set is twice the image: 16,588,800 bytes
    // at 1920x1080 and 32 bits, which gives 13 sets.
    const int sets = vxbench::SetCount(2 * bytes, vxbench::IsMemoryBound(w, h));
    vxbench::BufferRing dst(bytes, sets, 5), mask(bytes, sets, 6);
    // Done before timing starts. A pixel whose first byte is odd is cleared in all its bytes, so
    // it equals the key 0 passed to the pass below; about half of the pseudo-random pixels
    // qualify.
    for (std::size_t i = 0; i < mask.size(); ++i) {
        std::uint8_t* m = mask.at(i);
        for (std::size_t k = 0; k < bytes; k += static_cast<std::size_t>(bpp))
            if (m[k] & 1)
                for (int c = 0; c < bpp; ++c) m[k + static_cast<std::size_t>(c)] = 0;
    }
    for (auto _ : state) {
        std::uint8_t* d = dst.next();
        vellix2::ShadowMaskPassOf(*rows, d, static_cast<std::ptrdiff_t>(w) * bpp, mask.next(),
                                  static_cast<std::ptrdiff_t>(w) * bpp, w, h, bpp, r, g, b, 0, 50);
        benchmark::DoNotOptimize(d);
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(w) * h);
}
// Names: BM_ShadowMask/layout:<16|32>/variant:<set number; 0 plain>/w:<w>/h:<h>
BENCHMARK(BM_ShadowMask)
    ->ArgNames({"layout", "variant", "w", "h"})
    ->ArgsProduct({{k565, k32}, vxbench::SetArgs(), {1920}, {1080}})
    ->ArgsProduct({{k565, k32}, vxbench::SetArgs(), {256}, {256}})
    ->UseRealTime();

const bool kShadowRatios = [] {
    for (int layout : {k32, k565}) {
        // The strings already contain the /h: part, so they can be put straight behind /w: to form
        // the end of a benchmark name.
        for (const char* size : {"1920/h:1080", "256/h:256"}) {
            const std::string tail = std::string("/w:") + size + "/real_time";
            auto name = [&](int variant) {
                return "BM_ShadowMask/layout:" + std::to_string(layout) +
                       "/variant:" + std::to_string(variant) + tail;
            };
            const std::string what = "masked shadow " + std::to_string(layout) + "-bit ";
            // Replaces the three characters /h: by x, turning 1920/h:1080 into 1920x1080. The
            // AVX-512 goal below is chosen by comparing this label.
            const std::string label =
                std::string(size).replace(std::string(size).find("/h:"), 3, "x");
            vxbench::Ratios().push_back(
                {what + "avx2 vs plain " + label, name(kAvx2), name(kPlain), 0});
            vxbench::Ratios().push_back(
                {what + "sse2 vs plain " + label, name(kSse2), name(kPlain), 0});
            vxbench::Ratios().push_back({what + "avx2 vs memcpy " + label, name(kAvx2),
                                         "BM_Memcpy/bpp:" + std::to_string(BppOf(layout)) + tail,
                                         0});
            // AVX-512 >= 1.5x AVX2 at 256x256, no slower at 1920x1080.
            vxbench::Ratios().push_back({what + "avx512 vs avx2 " + label, name(kAvx512),
                                         name(kAvx2), label == "256x256" ? 1.5 : 1.0});
        }
    }
    return true;
}();

}  // namespace
