// Alpha-plane blend: plain, SSE2, AVX2 and AVX-512 kernels at 5-6-5, 5-5-5, 24 and 32 bits, with
// pixman's OVER through an a8 mask (x8r8g8b8 and r5g6b5) as the peer and memcpy of the
// destination (bench_memcpy.cpp) as the memory-speed reference.
#include <string>
#include <vector>

#include "alpha/kernels/alpha_plane_kernels.h"
#include "bench_common.h"
#include "kernels/simd_tier.h"

#if defined(VELLIX2_HAVE_PIXMAN)
#include <pixman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using vellix2::AlphaPlaneRowFn;

// One row of the table ties a pixel layout to its plain kernel and to the matching slot in a
// vector table.
struct Layout {
    const char* name;
    int bpp;
    AlphaPlaneRowFn plain;
    // A pointer to member, not to a function: applied as rows->*l.vector it picks the same layout
    // out of whichever instruction set's table is at hand, so one entry serves SSE2, AVX2 and
    // AVX-512.
    AlphaPlaneRowFn vellix2::AlphaPlaneRows::*vector;
};

const Layout kLayouts[] = {
    {"565", 2, vellix2::AlphaPlaneRow565, &vellix2::AlphaPlaneRows::row565},
    {"555", 2, vellix2::AlphaPlaneRow555, &vellix2::AlphaPlaneRows::row555},
    {"24", 3, vellix2::AlphaPlaneRow24, &vellix2::AlphaPlaneRows::row24},
    {"32", 4, vellix2::AlphaPlaneRow32, &vellix2::AlphaPlaneRows::row32},
};

struct Size {
    int w, h;
};
// The width also selects the goals below, which test for 256, so changing the small size means
// changing those tests.
const Size kSizes[] = {{1920, 1080}, {256, 256}};

std::string SizeName(const Size& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Destination, source and alpha plane, cycled through sets larger than the cache for the
// big image.
struct Images {
    // A set counts two images and one alpha byte per pixel. At 1920x1080 and 4 bytes that is 2 *
    // 8,294,400 + 2,073,600 = 18,662,400 bytes. All three rings get the same number of buffers.
    Images(int w, int h, int bpp)
        : bytes(static_cast<std::size_t>(w) * h * bpp),
          sets(vxbench::SetCount(2 * bytes + static_cast<std::size_t>(w) * h,
                                 vxbench::IsMemoryBound(w, h))),
          dst(bytes, sets, 1),
          src(bytes, sets, 2),
          alpha(static_cast<std::size_t>(w) * h, sets, 3) {}
    // Initialisation follows this order, and both the set count and the rings depend on bytes, so
    // these two must stay ahead of the rings.
    std::size_t bytes;
    int sets;
    vxbench::BufferRing dst, src, alpha;
};

// Times one row kernel over whole images, blending into the destination in place. Rows are packed,
// so the pitch is width times bpp, for example 1920 * 3 = 5760 at 24 bits.
void RunKernel(benchmark::State& state, AlphaPlaneRowFn row, int bpp, Size size) {
    Images im(size.w, size.h, bpp);
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(size.w) * bpp;
    for (auto _ : state) {
        // One step of each ring per pass keeps destination, source and alpha plane in the same
        // set.
        std::uint8_t* d = im.dst.next();
        const std::uint8_t* s = im.src.next();
        const std::uint8_t* a = im.alpha.next();
        for (int y = 0; y < size.h; ++y) {
            row(d, s, a, size.w);
            d += pitch;
            s += pitch;
            // The alpha plane has one byte per pixel whatever the layout, so it moves by the width
            // and not by the pitch.
            a += size.w;
        }
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(size.w) * size.h);
}

#if defined(__SSE2__)
// The memory traffic of a blend without its arithmetic: each row of destination, source
// and alpha plane read once and the destination written once. A memory-bound kernel
// cannot beat this rate.
void RunTraffic(benchmark::State& state, int bpp, Size size) {
    Images im(size.w, size.h, bpp);
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(size.w) * bpp;
    for (auto _ : state) {
        std::uint8_t* d = im.dst.next();
        const std::uint8_t* s = im.src.next();
        const std::uint8_t* a = im.alpha.next();
        for (int y = 0; y < size.h; ++y) {
            // Folds the row's alpha bytes into one value that is later mixed into the stores.
            // Without that use the compiler could remove the alpha reads and the traffic would be
            // too small.
            __m128i acc = _mm_setzero_si128();
            for (int x = 0; x + 16 <= size.w; x += 16)
                acc = _mm_xor_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)));
            // Whole 16-byte blocks cover the row exactly for the sizes used: 5760 bytes are 360
            // blocks, and a 256-byte alpha row is 16. A width that isn't a multiple of 16 would
            // leave a tail untouched.
            for (std::ptrdiff_t i = 0; i + 16 <= pitch; i += 16) {
                __m128i* p = reinterpret_cast<__m128i*>(d + i);
                const __m128i v = _mm_xor_si128(
                    _mm_loadu_si128(p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
                // Source, old destination and alpha all feed the stored value, so each of the
                // three reads is needed for the result.
                _mm_storeu_si128(p, _mm_xor_si128(v, acc));
            }
            d += pitch;
            s += pitch;
            a += size.w;
        }
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, static_cast<double>(size.w) * size.h);
}
#endif

#if defined(VELLIX2_HAVE_PIXMAN)
// The caller must pass a bpp that agrees with the format, since it sizes both the buffers and the
// stride.
void RunPixman(benchmark::State& state, pixman_format_code_t format, int bpp, Size size) {
    Images im(size.w, size.h, bpp);
    std::vector<pixman_image_t*> dst, src, mask;
    for (int i = 0; i < im.sets; ++i) {
        // In bytes, and pixman needs a multiple of 4. The 16-bit rows are 3840 or 512 bytes, and
        // the a8 mask, whose stride is the width itself, has 1920 or 256.
        const int stride = size.w * bpp;
        dst.push_back(pixman_image_create_bits(format, size.w, size.h,
                                               reinterpret_cast<uint32_t*>(im.dst.at(i)), stride));
        src.push_back(pixman_image_create_bits(format, size.w, size.h,
                                               reinterpret_cast<uint32_t*>(im.src.at(i)), stride));
        mask.push_back(pixman_image_create_bits(
            PIXMAN_a8, size.w, size.h, reinterpret_cast<uint32_t*>(im.alpha.at(i)), size.w));
    }
    int i = 0;
    for (auto _ : state) {
        // The a8 mask gives each pixel its own alpha; the x8r8g8b8 and r5g6b5 sources are opaque,
        // so nothing else weighs the blend.
        pixman_image_composite32(PIXMAN_OP_OVER, src[i], mask[i], dst[i], 0, 0, 0, 0, 0, 0, size.w,
                                 size.h);
        benchmark::ClobberMemory();
        if (++i == im.sets) i = 0;
    }
    // The images only borrow the memory of im, which is released after them when the function
    // ends.
    for (int k = 0; k < im.sets; ++k) {
        pixman_image_unref(dst[k]);
        pixman_image_unref(src[k]);
        pixman_image_unref(mask[k]);
    }
    vxbench::SetMpix(state, static_cast<double>(size.w) * size.h);
}
#endif

// Names: BM_AlphaPlane<layout>/<plain|sse2|avx2|avx512>/<w>x<h>,
// BM_AlphaPlaneTraffic<layout>/<w>x<h>, BM_PixmanOverA8/<format>/<w>x<h>.
const bool kRegistered = [] {
    // The lambda is called on the spot, so registration runs during static initialisation. It
    // reads kSizes and kLayouts, which are defined above it in the same file and are therefore
    // ready.
    for (const Size& size : kSizes) {
        const std::string sz = SizeName(size);
        for (const Layout& l : kLayouts) {
            const std::string base = std::string("BM_AlphaPlane") + l.name + "/";
            struct Variant {
                const char* name;
                AlphaPlaneRowFn fn;
            };
            // Starts with plain, then gains one entry per vector set whose table is available.
            std::vector<Variant> variants = {{"plain", l.plain}};
            for (const vxbench::SetVariant& v : vxbench::VectorSetVariants())
                if (const vellix2::AlphaPlaneRows* rows = vellix2::AlphaPlaneRowsGetters(v.tier))
                    variants.push_back({v.name, rows->*l.vector});
            for (const Variant& v : variants) {
                // Copied into locals for the closure, because the variants vector is gone by the
                // time the benchmarks run.
                const AlphaPlaneRowFn fn = v.fn;
                const int bpp = l.bpp;
                benchmark::RegisterBenchmark(
                    (base + v.name + "/" + sz).c_str(),
                    [fn, bpp, size](benchmark::State& st) { RunKernel(st, fn, bpp, size); })
                    ->UseRealTime();
            }
#if defined(__SSE2__)
            // Lets 565, 24 and 32 through and leaves out 555, whose rows have the same number of
            // bytes as 565 and would measure the same traffic again.
            if (l.bpp != 2 || l.plain == vellix2::AlphaPlaneRow565) {
                const int bpp = l.bpp;
                benchmark::RegisterBenchmark(
                    (std::string("BM_AlphaPlaneTraffic") + l.name + "/" + sz).c_str(),
                    [bpp, size](benchmark::State& st) { RunTraffic(st, bpp, size); })
                    ->UseRealTime();
            }
#endif
        }
#if defined(VELLIX2_HAVE_PIXMAN)
        benchmark::RegisterBenchmark(
            ("BM_PixmanOverA8/x8r8g8b8/" + sz).c_str(),
            [size](benchmark::State& st) { RunPixman(st, PIXMAN_x8r8g8b8, 4, size); })
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            ("BM_PixmanOverA8/r5g6b5/" + sz).c_str(),
            [size](benchmark::State& st) { RunPixman(st, PIXMAN_r5g6b5, 2, size); })
            ->UseRealTime();
#endif
    }

    // Ratios printed after the run. The vector path is the widest the processor has.
    const std::vector<vxbench::SetVariant> sets = vxbench::VectorSetVariants();
    // Falls back to plain when no vector set is available, so the names built from it still match
    // registered benchmarks.
    const std::string vec = sets.empty() ? "plain" : sets.back().name;
    const bool avx2 = vellix2::AlphaPlaneRowsAvx2() != nullptr;
    const bool avx512 = vellix2::AlphaPlaneRowsAvx512() != nullptr;
    auto& ratios = vxbench::Ratios();
    for (const Size& size : kSizes) {
        const std::string sz = SizeName(size);
        // Completes a name such as BM_AlphaPlane32/avx2 to BM_AlphaPlane32/avx2/256x256/real_time;
        // the last part is what UseRealTime adds to the registered name.
        const std::string suffix = "/" + sz + "/real_time";
        const std::string memcpy_args =
            "/w:" + std::to_string(size.w) + "/h:" + std::to_string(size.h) + "/real_time";
        ratios.push_back({"alpha plane 32 " + vec + " vs pixman OVER a8 x8r8g8b8 " + sz,
                          "BM_AlphaPlane32/" + vec + suffix, "BM_PixmanOverA8/x8r8g8b8" + suffix,
                          2.5});
        ratios.push_back({"alpha plane 565 " + vec + " vs pixman OVER a8 r5g6b5 " + sz,
                          "BM_AlphaPlane565/" + vec + suffix, "BM_PixmanOverA8/r5g6b5" + suffix,
                          2.5});
        for (const Layout& l : kLayouts) {
            const std::string base = std::string("BM_AlphaPlane") + l.name + "/";
            // The factor of 4 over plain is asked for in cache only; at 1920x1080 the goal passed
            // is 0.
            const double goal = size.w == 256 ? 4.0 : 0.0;
            ratios.push_back({std::string("alpha plane ") + l.name + " sse2 vs plain " + sz,
                              base + "sse2" + suffix, base + "plain" + suffix, goal});
            if (avx2) {
                ratios.push_back({std::string("alpha plane ") + l.name + " avx2 vs plain " + sz,
                                  base + "avx2" + suffix, base + "plain" + suffix, goal});
                ratios.push_back({std::string("alpha plane ") + l.name + " avx2 vs sse2 " + sz,
                                  base + "avx2" + suffix, base + "sse2" + suffix, 0.0});
            }
            // AVX-512 >= 1.5x AVX2 at 256x256, no slower at 1920x1080.
            if (avx2 && avx512)
                ratios.push_back({std::string("alpha plane ") + l.name + " avx512 vs avx2 " + sz,
                                  base + "avx512" + suffix, base + "avx2" + suffix,
                                  size.w == 256 ? 1.5 : 1.0});
            // Must be the same condition as at registration, or the ratio would name a traffic
            // benchmark that doesn't exist.
            if (l.bpp != 2 || l.plain == vellix2::AlphaPlaneRow565)
                ratios.push_back({std::string("alpha plane ") + l.name + " " + vec +
                                      " vs its bare memory traffic " + sz,
                                  base + vec + suffix,
                                  std::string("BM_AlphaPlaneTraffic") + l.name + suffix, 0.0});
            // Compared by bytes per pixel, so 565 and 555 share the bpp:2 copy.
            ratios.push_back({std::string("alpha plane ") + l.name + " " + vec + " vs memcpy " + sz,
                              base + vec + suffix,
                              "BM_Memcpy/bpp:" + std::to_string(l.bpp) + memcpy_args, 0.0});
        }
    }
    // The value has no meaning of its own; it gives the constant something to be initialised with.
    return true;
}();

}  // namespace
