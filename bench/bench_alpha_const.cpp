// Constant-alpha kernels: every depth, keyed and unkeyed, plain, SSE2, AVX2 and AVX-512, at
// 1920x1080 (cycling buffer sets larger than the cache) and 256x256 (in cache), with the
// peers doing the same work in the same run: pixman OVER through a solid mask of the
// alpha, SDL2 blits with a surface alpha modulation (and a colour key), and memcpy.
//
// Names: AlphaConst/<depth>[k]/<plain|sse2|avx2|avx512>/<size>, Pixman/<format>/<size>,
// SDL2/<format>[k]/<size>; every one ends in /real_time.
#include <functional>
#include <string>
#include <vector>

#include "alpha/kernels/alpha_const_kernels.h"
#include "bench_common.h"
#include "support/surfaces.h"

#ifdef VELLIX2_HAVE_PIXMAN
#include <pixman.h>
#endif
#ifdef VELLIX2_HAVE_SDL2
#include <SDL.h>
#endif

namespace {

using vellix2::AlphaConstRows;

// 100 rather than 128: SDL2 takes a shortcut at exactly half.
constexpr int kAlpha = 100;

// The name is the last part of the benchmark names, so the ratios further down find their runs
// through the same text that registration used.
struct Size {
    int w, h;
    const char* name;
};
// Order matters here: the goals in Registrar take element 0 as the big image and element 1 as the
// small one.
const Size kSizes[] = {{1920, 1080, "1920x1080"}, {256, 256, "256x256"}};

// The formats of the shared table.
using Depth = vxsurf::Fmt;

// Bytes, not bits: a 5-6-5 pixel gives 2, and SdlBlit multiplies by 8 where SDL wants a depth in
// bits.
int Bpp(Depth d) {
    return vxsurf::Info(d).bytes;
}
const char* DepthName(Depth d) {
    return vxsurf::Info(d).name;
}
// The key is in the destination's own pixel layout. The direct-colour keys are full red and blue
// with no green: in 5-6-5 that is 31 << 11 | 31 = 0xF81F, in 5-5-5 it is 31 << 10 | 31 = 0x7C1F.
// For P8 it is a palette index.
std::uint32_t Key(Depth d) {
    switch (d) {
        case Depth::P8:
            return 0xFD;
        case Depth::RGB555:
            return 0x7C1F;
        case Depth::RGB565:
            return 0xF81F;
        case Depth::RGB24:
        case Depth::RGB32:
            return 0xFF00FF;
    }
    // Reached only by a value outside the five listed depths; no default label is used, so a
    // compiler can still warn when a new depth lacks a case.
    return 0;
}

// Source and destination rings for one case; in keyed cases about a quarter of the
// source pixels carry the key.
struct Images {
    // Members are initialised in this declaration order, not in the order of the initialiser list.
    // The pitch needs w and bpp, bytes needs pitch and h, src needs bytes, and dst takes its set
    // count from src, so moving a member up or down can make it read an uninitialised one.
    int w, h, bpp;
    std::ptrdiff_t pitch;
    std::size_t bytes;
    vxbench::BufferRing src, dst;
    // One set is a source and a destination, hence 2 * bytes for the set count. At 1920x1080 and 4
    // bytes the pitch is 7680, an image is 8,294,400 bytes and a set is 16,588,800. Rows are
    // packed with no padding, and dst gets as many buffers as src so that the two can be paired by
    // index.
    Images(const Size& s, int bytes_per_pixel, bool keyed, std::uint32_t key)
        : w(s.w),
          h(s.h),
          bpp(bytes_per_pixel),
          pitch(static_cast<std::ptrdiff_t>(s.w) * bytes_per_pixel),
          bytes(static_cast<std::size_t>(pitch) * s.h),
          src(bytes, vxbench::SetCount(2 * bytes, vxbench::IsMemoryBound(s.w, s.h)), 11),
          dst(bytes, static_cast<int>(src.size()), 12) {
        if (!keyed) return;
        for (std::size_t n = 0; n < src.size(); ++n) {
            std::uint8_t* p = src.at(n);
            // The generator restarts with the same seed for each buffer, so all sets carry the key
            // at the same pixels and each run of a case sees the same pattern.
            std::uint32_t r = 12345;
            for (std::size_t i = 0; i + bpp <= bytes; i += bpp) {
                // Unsigned arithmetic wraps modulo 2^32, which the generator depends on. The low
                // bits of such a sequence repeat after a few steps, so the test below uses bits 16
                // and up.
                r = r * 1103515245u + 12345u;
                // Example: the first step gives r = 3554416254, r >> 16 is 54236, and 54236 % 4 is
                // 0, so pixel 0 gets the key. The copy takes the first bpp bytes of the 32-bit
                // key, which are its low bytes on a little-endian machine.
                if ((r >> 16) % 4 == 0) std::memcpy(p + i, &key, bpp);
            }
        }
    }
    double pixels() const { return static_cast<double>(w) * h; }
};

using Run = std::function<void(std::uint8_t* dst, const std::uint8_t* src, const Images&)>;

// Buffers are built and keyed before the timed loop, so their cost stays out of the result. The
// destination is not restored between passes: each blend works on whatever an earlier pass left in
// that buffer.
void RunCase(benchmark::State& state, const Size& size, Depth depth, bool keyed, const Run& run) {
    Images im(size, Bpp(depth), keyed, Key(depth));
    for (auto _ : state) {
        // Both rings are advanced once per pass and hold the same number of buffers, so a
        // destination keeps meeting the same source.
        std::uint8_t* d = im.dst.next();
        run(d, im.src.next(), im);
        // Together these two calls make the compiler treat the blended pixels as read by someone,
        // so it can't drop or postpone the stores of a pass.
        benchmark::DoNotOptimize(d);
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, im.pixels());
}

// The kernel that the library would run for a case (second image = destination).
Run KernelRun(Depth depth, bool keyed, const AlphaConstRows* vec) {
    using namespace vellix2;
    // Captured by value below, because the returned Run is called long after this function has
    // ended.
    const std::uint32_t key = Key(depth);
    // Adapts an unkeyed rectangle kernel to the Run signature. The destination is passed twice, as
    // output and as second image, so the blend is done in place.
    auto rect = [](AlphaConstKernel k) -> Run {
        return [k](std::uint8_t* d, const std::uint8_t* s, const Images& im) {
            k(d, im.pitch, s, im.pitch, d, im.pitch, im.w, im.h, kAlpha);
        };
    };
    auto keyed_rect = [key](AlphaConstKeyedKernel k) -> Run {
        return [k, key](std::uint8_t* d, const std::uint8_t* s, const Images& im) {
            k(d, im.pitch, s, im.pitch, d, im.pitch, im.w, im.h, kAlpha, key);
        };
    };
    // A null table selects the plain kernels. This switch returns for each of the five depths, so
    // the one below is meant for a real table.
    if (!vec) {
        switch (depth) {
            case Depth::P8:
                return keyed ? keyed_rect(AlphaConst8Keyed) : rect(AlphaConst8);
            case Depth::RGB555:
                return keyed ? keyed_rect(AlphaConst555Keyed) : rect(AlphaConst555);
            case Depth::RGB565:
                return keyed ? keyed_rect(AlphaConst565Keyed) : rect(AlphaConst565);
            case Depth::RGB24:
                return keyed ? keyed_rect(AlphaConst24Keyed) : rect(AlphaConst24);
            case Depth::RGB32:
                return keyed ? keyed_rect(AlphaConst32Keyed) : rect(AlphaConst32);
        }
    }
    switch (depth) {
        case Depth::RGB555:
            return keyed ? keyed_rect(vec->AlphaConst555KeyedMMX) : rect(vec->AlphaConst555MMX);
        case Depth::RGB565:
            return keyed ? keyed_rect(vec->AlphaConst565KeyedMMX) : rect(vec->AlphaConst565MMX);
        case Depth::RGB32:
            return keyed ? keyed_rect(vec->AlphaConst32KeyedMMX) : rect(vec->AlphaConst32MMX);
        // The keyed 24-bit entry of the table handles a single row, unlike its neighbours that
        // take a whole rectangle, so the loop over rows is supplied here. The row pointer and key
        // are copied into the closure.
        case Depth::RGB24:
            if (!keyed) return rect(vec->AlphaConst24MMX);
            return [row = vec->AlphaConst24KeyedMMXRow, key](std::uint8_t* d, const std::uint8_t* s,
                                                             const Images& im) {
                // The by-value pointers d and s are moved down one pitch per row; d is again both
                // output and second image.
                for (int j = 0; j < im.h; ++j, d += im.pitch, s += im.pitch)
                    row(d, s, d, im.w, kAlpha, key);
            };
        case Depth::P8:
            break;
    }
    // P8 has no vector kernel here and ends with an empty Run. Calling an empty std::function
    // throws, so Registrar must skip P8 for each table that isn't null.
    return nullptr;
}

// Example: group AlphaConst, what 565k, impl avx2 and the small size give
// AlphaConst/565k/avx2/256x256. With a null impl that part is left out, as in
// Pixman/r5g6b5/256x256.
std::string Name(const char* group, const std::string& what, const char* impl, const Size& s) {
    return std::string(group) + "/" + what + "/" + (impl ? std::string(impl) + "/" : "") + s.name;
}
// Google Benchmark appends this suffix to benchmarks registered with UseRealTime. Registration
// therefore uses the bare name, and the ratios need the full one.
std::string Full(const std::string& name) {
    return name + "/real_time";
}

void Ratio(const std::string& label, const std::string& num, const std::string& den, double goal) {
    vxbench::Ratios().push_back({label, Full(num), Full(den), goal});
}

#ifdef VELLIX2_HAVE_PIXMAN
// OVER of an opaque source through a solid mask of the alpha: dst = src * a + dst * (1 - a).
void PixmanOver(benchmark::State& state, const Size& size, bool r565) {
    // Neither format has an alpha channel, so pixman treats the source as opaque and the mask
    // alone sets the blend.
    const Depth depth = r565 ? Depth::RGB565 : Depth::RGB32;
    const pixman_format_code_t fmt = r565 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8;
    Images im(size, Bpp(depth), false, 0);
    std::vector<pixman_image_t*> src, dst;
    for (std::size_t n = 0; n < im.src.size(); ++n) {
        // Pixman wraps the caller's memory instead of copying it, so im must outlive these images.
        // The stride is in bytes and has to be a multiple of 4; the 5-6-5 widths used here give
        // 3840 and 512.
        src.push_back(pixman_image_create_bits(fmt, im.w, im.h,
                                               reinterpret_cast<uint32_t*>(im.src.at(n)),
                                               static_cast<int>(im.pitch)));
        dst.push_back(pixman_image_create_bits(fmt, im.w, im.h,
                                               reinterpret_cast<uint32_t*>(im.dst.at(n)),
                                               static_cast<int>(im.pitch)));
    }
    // Channels are 16 bits wide, and multiplying by 257 widens 8 bits exactly: 100 becomes 25700 =
    // 0x6464, and 255 would become 0xFFFF. The colour can stay black since a mask contributes just
    // its alpha.
    pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(kAlpha * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    std::size_t n = 0;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src[n], mask, dst[n], 0, 0, 0, 0, 0, 0, im.w,
                                 im.h);
        if (++n == src.size()) n = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, im.pixels());
    pixman_image_unref(mask);
    for (auto* p : src) pixman_image_unref(p);
    for (auto* p : dst) pixman_image_unref(p);
}
#endif

#ifdef VELLIX2_HAVE_SDL2
void SdlBlit(benchmark::State& state, const Size& size, bool r565, bool keyed) {
    const Depth depth = r565 ? Depth::RGB565 : Depth::RGB32;
    const Uint32 fmt = r565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    Images im(size, Bpp(depth), keyed, Key(depth));
    std::vector<SDL_Surface*> src, dst;
    for (std::size_t n = 0; n < im.src.size(); ++n) {
        // The surface borrows the ring's memory, and SDL_FreeSurface later leaves those pixels
        // alone. The depth argument is in bits, hence 8 * bpp.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(im.src.at(n), im.w, im.h, 8 * im.bpp,
                                                            static_cast<int>(im.pitch), fmt);
        // With no alpha channel in either format, the blend mode and the modulation value have to
        // be set together: the modulation supplies the alpha and the mode makes the blit use it.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(s, kAlpha);
        if (keyed) SDL_SetColorKey(s, SDL_TRUE, Key(depth));
        src.push_back(s);
        dst.push_back(SDL_CreateRGBSurfaceWithFormatFrom(im.dst.at(n), im.w, im.h, 8 * im.bpp,
                                                         static_cast<int>(im.pitch), fmt));
    }
    std::size_t n = 0;
    for (auto _ : state) {
        // Rebuilt for each pass because SDL_BlitSurface writes the clipped rectangle back into it.
        SDL_Rect r = {0, 0, im.w, im.h};
        SDL_BlitSurface(src[n], nullptr, dst[n], &r);
        if (++n == src.size()) n = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, im.pixels());
    for (auto* p : src) SDL_FreeSurface(p);
    for (auto* p : dst) SDL_FreeSurface(p);
}
#endif

// Registration happens in the constructor, during static initialisation and so before main runs.
// The benchmarks themselves run later, which is why the closures capture by value and never refer
// to locals of the constructor.
struct Registrar {
    Registrar() {
        const AlphaConstRows* sse2 = vellix2::AlphaConstRowsSse2();
        const AlphaConstRows* avx2 = vellix2::AlphaConstRowsAvx2();
        const AlphaConstRows* avx512 = vellix2::AlphaConstRowsAvx512();
        // The variants: plain (the kernels of the closed gate), then every vector set.
        struct Impl {
            const char* name;
            const AlphaConstRows* table;
        };
        // Plain comes first, so the list is never empty and back() below is valid. Its table is
        // null exactly when no vector set was added.
        std::vector<Impl> impls = {{"plain", nullptr}};
        for (const vxbench::SetVariant& v : vxbench::VectorSetVariants())
            if (const AlphaConstRows* rows = vellix2::AlphaConstRowsGetters(v.tier))
                impls.push_back({v.name, rows});
        const AlphaConstRows* best = impls.back().table;
        const char* best_name = impls.back().name;
        const auto& depths = vxsurf::kAllFormats;
        for (const Size& size : kSizes) {
            for (Depth depth : depths) {
                for (bool keyed : {false, true}) {
                    const std::string what = std::string(DepthName(depth)) + (keyed ? "k" : "");
                    for (const Impl& impl : impls) {
                        // The P8 kernels exist in plain form only; without this skip an empty Run
                        // would be registered.
                        if (impl.table && depth == Depth::P8) continue;
                        const std::string name = Name("AlphaConst", what, impl.name, size);
                        const Run run = KernelRun(depth, keyed, impl.table);
                        benchmark::RegisterBenchmark(name.c_str(), [size, depth, keyed,
                                                                    run](benchmark::State& st) {
                            RunCase(st, size, depth, keyed, run);
                        })->UseRealTime();
                    }
                }
            }
#ifdef VELLIX2_HAVE_PIXMAN
            for (bool r565 : {false, true}) {
                benchmark::RegisterBenchmark(
                    Name("Pixman", r565 ? "r5g6b5" : "x8r8g8b8", nullptr, size).c_str(),
                    [size, r565](benchmark::State& st) { PixmanOver(st, size, r565); })
                    ->UseRealTime();
            }
#endif
#ifdef VELLIX2_HAVE_SDL2
            for (bool r565 : {false, true}) {
                for (bool keyed : {false, true}) {
                    const std::string what =
                        std::string(r565 ? "RGB565" : "XRGB8888") + (keyed ? "k" : "");
                    benchmark::RegisterBenchmark(Name("SDL2", what, nullptr, size).c_str(),
                                                 [size, r565, keyed](benchmark::State& st) {
                                                     SdlBlit(st, size, r565, keyed);
                                                 })
                        ->UseRealTime();
                }
            }
#endif
        }
        // With plain kernels alone there is nothing to compare, so no ratios are added; the
        // benchmarks above stay registered.
        if (!best) return;

        // Goals.
        const Size& big = kSizes[0];
        // Has to be a reference into kSizes, because a later loop recognises the small size by
        // comparing addresses.
        const Size& small = kSizes[1];
        auto vec = [&](const char* what, const Size& s) {
            return Name("AlphaConst", what, best_name, s);
        };
        Ratio("alpha const 32 vector / pixman OVER, 256x256", vec("32", small),
              Name("Pixman", "x8r8g8b8", nullptr, small), 2.5);
        Ratio("alpha const 32 vector / pixman OVER, 1920x1080", vec("32", big),
              Name("Pixman", "x8r8g8b8", nullptr, big), 1.5);
        // The memcpy benchmark names its arguments instead of using the size text, so its name is
        // written out; Ratio still adds the suffix.
        Ratio("alpha const 32 vector / memcpy, 1920x1080", vec("32", big),
              "BM_Memcpy/bpp:4/w:1920/h:1080", 0.8);
        for (const Size& s : kSizes) {
            const std::string at = std::string(", ") + s.name;
            Ratio("alpha const 565 vector / SDL2 alpha" + at, vec("565", s),
                  Name("SDL2", "RGB565", nullptr, s), 2);
            Ratio("alpha const 565 vector / pixman OVER" + at, vec("565", s),
                  Name("Pixman", "r5g6b5", nullptr, s), 5);
            Ratio("alpha const 565 keyed vector / SDL2 keyed alpha" + at, vec("565k", s),
                  Name("SDL2", "RGB565k", nullptr, s), 10);
            Ratio("alpha const 32 keyed vector / SDL2 keyed alpha" + at, vec("32k", s),
                  Name("SDL2", "XRGB8888k", nullptr, s), 10);
        }
        for (Depth depth : depths) {
            if (depth == Depth::P8) continue;
            for (bool keyed : {false, true}) {
                const std::string what = std::string(DepthName(depth)) + (keyed ? "k" : "");
                for (const char* isa : {"sse2", "avx2"}) {
                    // Wrapping one side in std::string compares text rather than pointers. A set
                    // whose table is null is skipped, since no benchmark carries its name.
                    if ((isa == std::string("avx2") ? avx2 : sse2) == nullptr) continue;
                    Ratio("alpha const " + what + " " + isa + " / plain, 256x256",
                          Name("AlphaConst", what, isa, small),
                          Name("AlphaConst", what, "plain", small), 4);
                }
            }
        }
        if (sse2 && avx2) {
            for (const char* what : {"565", "32"})
                Ratio(std::string("alpha const ") + what + " avx2 / sse2, 256x256",
                      Name("AlphaConst", what, "avx2", small),
                      Name("AlphaConst", what, "sse2", small), 0);
        }
        // AVX-512 >= 1.5x AVX2 at 256x256, no slower at 1920x1080.
        if (avx2 && avx512) {
            for (Depth depth : depths) {
                if (depth == Depth::P8) continue;
                for (bool keyed : {false, true}) {
                    const std::string what = std::string(DepthName(depth)) + (keyed ? "k" : "");
                    // Iterating by reference matters: a copy of the element would never have the
                    // address of small, and the 256x256 goal would drop from 1.5 to 1.0.
                    for (const Size& s : kSizes)
                        Ratio("alpha const " + what + " avx512 / avx2, " + s.name,
                              Name("AlphaConst", what, "avx512", s),
                              Name("AlphaConst", what, "avx2", s), &s == &small ? 1.5 : 1.0);
                }
            }
        }
    }
};
// Exists for the side effects of its constructor.
const Registrar registrar;

}  // namespace
