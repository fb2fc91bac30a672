// BltAlphaColor: a solid colour through an a8 alpha plane at 5-6-5 and 32 bits, at
// 1920x1080 (cycling buffer sets larger than the cache) and 256x256 (in cache). The
// library's frame with the vector gate open, and its row kernels run directly (plain,
// SSE2, AVX2, AVX-512: the plain path cannot be reached through the frame without closing the gate
// for the whole process), against pixman's OVER of a solid colour through an a8 mask.
//
// Names: AlphaColor/<565|32>/<plain|sse2|avx2|avx512|frame>/<size>,
// Pixman/over_n_8/<format>/<size>; every one ends in /real_time.
#include <vellix2/surface_wrapper.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alpha/kernels/alpha_plane_kernels.h"
#include "bench_common.h"
#include "support/surfaces.h"
#include "kernels/simd_tier.h"

#ifdef VELLIX2_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using vellix2::AlphaPlaneRowFn;

constexpr COLORREF kColour = 0x003264C8;  // red 200, green 100, blue 50
// Packs red into bits 11 to 15, green into bits 5 to 10 and blue into bits 0 to 4, dropping the
// low bits of each channel. 200 >> 3 is 25, 100 >> 2 is 25 and 50 >> 3 is 6, which together give
// 0xCB26.
constexpr DWORD kNative565 = (200u >> 3 << 11) | (100u >> 2 << 5) | (50u >> 3);
// Red is the high byte here, while a COLORREF keeps red in its low byte, so the same colour reads
// 0xC86432 instead of 0x3264C8. All three constants must change together, or the frame and the row
// kernels would blend different colours.
constexpr DWORD kNative32 = 0xC86432;

// The name becomes the last part of a benchmark name before the suffix, and the ratios find their
// results by that text.
struct Size {
    int w, h;
    const char* name;
};
const Size kSizes[] = {{1920, 1080, "1920x1080"}, {256, 256, "256x256"}};

// Destination and alpha rings: one destination and one alpha plane per set.
struct Images {
    // bpp counts bytes per pixel, not bits. The order of these fields matters: members are
    // initialised as declared, and dst reads pitch while alpha reads dst.size().
    int w, h, bpp;
    std::ptrdiff_t pitch, alpha_pitch;
    vxbench::BufferRing dst, alpha;
    // One set is a destination plus its alpha plane, (pitch + w) * h bytes. At 1920x1080 and 4
    // bytes per pixel that is (7680 + 1920) * 1080 = 10,368,000 bytes, from which SetCount derives
    // the number of sets. The alpha ring takes its count from dst, so one index is valid for both.
    Images(const Size& s, int bytes_per_pixel)
        : w(s.w),
          h(s.h),
          bpp(bytes_per_pixel),
          pitch(static_cast<std::ptrdiff_t>(s.w) * bytes_per_pixel),
          alpha_pitch(s.w),
          dst(static_cast<std::size_t>(pitch) * s.h,
              vxbench::SetCount(static_cast<std::size_t>(pitch + s.w) * s.h,
                                vxbench::IsMemoryBound(s.w, s.h)),
              21),
          alpha(static_cast<std::size_t>(s.w) * s.h, static_cast<int>(dst.size()), 22) {}
    double pixels() const { return static_cast<double>(w) * h; }
};

// Registration and ratios both build names here, so a change of pattern reaches both sides at
// once.
std::string Name(const std::string& what, const char* impl, const Size& s) {
    return "AlphaColor/" + what + "/" + impl + "/" + s.name;
}
std::string PixmanName(const char* format, const Size& s) {
    return std::string("Pixman/over_n_8/") + format + "/" + s.name;
}
// UseRealTime makes the library append this suffix to the reported name. Benchmarks are therefore
// registered without it, and only ratio lookups add it.
std::string Full(const std::string& name) {
    return name + "/real_time";
}

// The row kernels over the images, the colour row built once per call as the frame does.
void RunRows(benchmark::State& state, const Size& size, bool r565, AlphaPlaneRowFn row) {
    Images im(size, r565 ? 2 : 4);
    // The kernels take pixels in the destination's own format, so the colour is already converted
    // here, unlike in RunFrame, which passes the COLORREF.
    const DWORD native = r565 ? kNative565 : kNative32;
    std::vector<std::uint8_t> solid(static_cast<std::size_t>(im.pitch));
    std::size_t n = 0;
    for (auto _ : state) {
        // Copies the low bpp bytes of the value, which relies on little-endian order: at 5-6-5
        // each pixel becomes the bytes 26 CB. The fill sits inside the timed loop, so its cost
        // counts once per image, not once per row.
        for (int x = 0; x < im.w; ++x) std::memcpy(&solid[x * im.bpp], &native, im.bpp);
        std::uint8_t* d = im.dst.at(n);
        const std::uint8_t* a = im.alpha.at(n);
        for (int j = 0; j < im.h; ++j, d += im.pitch, a += im.alpha_pitch)
            row(d, solid.data(), a, im.w);
        // Destination and alpha advance together and wrap together; the two rings have the same
        // number of buffers.
        if (++n == im.dst.size()) n = 0;
        // Tells the compiler that the written pixels may be read elsewhere, so it cannot drop the
        // stores.
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, im.pixels());
}

// CSurfaceWrapper::BltAlphaColor itself: clip, MatchColor, the colour row, two locks and
// the vector kernels the gate allows.
void RunFrame(benchmark::State& state, const Size& size, bool r565) {
    // Declared first so that it is destroyed last: the surfaces below point into these buffers and
    // do not get memory of their own.
    Images im(size, r565 ? 2 : 4);
    // Surfaces over the benchmark's memory, so the frame cycles the same buffer sets.
    const DDPIXELFORMAT format =
        vxsurf::PixelFormatOf(r565 ? vxsurf::Fmt::RGB565 : vxsurf::Fmt::RGB32);
    // An 8-bit surface serves as the alpha plane, one byte per pixel, which agrees with an alpha
    // pitch equal to the width.
    const DDPIXELFORMAT plane = vxsurf::PixelFormatOf(vxsurf::Fmt::P8);
    // Sized up front, because the loop writes through the address of each element. The wrappers in
    // dests get raw pointers from these vectors, so the vectors are declared before dests and
    // outlive it.
    std::vector<vxsurf::SurfacePtr> surfaces(im.dst.size()), planes(im.dst.size());
    std::vector<std::unique_ptr<CSurfaceWrapper>> dests;
    for (std::size_t n = 0; n < im.dst.size(); ++n) {
        // A negative result means failure, and either surface failing ends the benchmark with an
        // error before the timed loop starts.
        if (vxsurf::MakeSurfaceOver(im.dst.at(n), im.w, im.h, static_cast<LONG>(im.pitch), format,
                                    &surfaces[n]) < 0 ||
            vxsurf::MakeSurfaceOver(im.alpha.at(n), im.w, im.h, static_cast<LONG>(im.alpha_pitch),
                                    plane, &planes[n]) < 0) {
            state.SkipWithError("surface over memory refused");
            return;
        }
        dests.push_back(std::make_unique<CSurfaceWrapper>(surfaces[n].get()));
    }
    std::size_t n = 0;
    for (auto _ : state) {
        // Wrapper n and plane n belong to the same set. The colour goes in as a COLORREF, so its
        // conversion to the surface format is part of the measured time.
        dests[n]->BltAlphaColor(0, 0, kColour, planes[n].get(), nullptr, nullptr, nullptr);
        if (++n == dests.size()) n = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, im.pixels());
}

#ifdef VELLIX2_HAVE_PIXMAN
// The same work in pixman: dst = colour * a + dst * (1 - a), an opaque solid source
// through an a8 mask.
void RunPixman(benchmark::State& state, const Size& size, bool r565) {
    // Same image layout and set count as the other two runners, so the memory load is comparable.
    // The pixman images only refer to these buffers, which have to stay alive until the last
    // unref.
    Images im(size, r565 ? 2 : 4);
    const pixman_format_code_t fmt = r565 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8;
    std::vector<pixman_image_t*> dst, mask;
    for (std::size_t n = 0; n < im.dst.size(); ++n) {
        // The stride is in bytes and pixman wants a multiple of 4. Both widths satisfy this even
        // at 2 bytes per pixel (3840 and 512) and for the mask (1920 and 256); a new odd width
        // would not.
        dst.push_back(pixman_image_create_bits(fmt, im.w, im.h,
                                               reinterpret_cast<uint32_t*>(im.dst.at(n)),
                                               static_cast<int>(im.pitch)));
        mask.push_back(pixman_image_create_bits(PIXMAN_a8, im.w, im.h,
                                                reinterpret_cast<uint32_t*>(im.alpha.at(n)),
                                                static_cast<int>(im.alpha_pitch)));
    }
    // pixman colours have 16 bits per channel. Multiplying by 257 repeats the byte, so 200 becomes
    // 51400, or 0xC8C8, and 255 would become exactly 0xFFFF.
    pixman_color_t c = {200 * 257, 100 * 257, 50 * 257, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&c);
    std::size_t n = 0;
    for (auto _ : state) {
        // The six zeros are the source, mask and destination origins, so the whole image is
        // composited.
        pixman_image_composite32(PIXMAN_OP_OVER, solid, mask[n], dst[n], 0, 0, 0, 0, 0, 0, im.w,
                                 im.h);
        if (++n == dst.size()) n = 0;
        benchmark::ClobberMemory();
    }
    vxbench::SetMpix(state, im.pixels());
    // Drops the single reference each create call returned. The pixels stay with im, which frees
    // them on return.
    pixman_image_unref(solid);
    for (auto* p : dst) pixman_image_unref(p);
    for (auto* p : mask) pixman_image_unref(p);
}
#endif

// num is the side under test and den its reference. Both are passed as registered, without the
// suffix, which is added here.
void Ratio(const std::string& label, const std::string& num, const std::string& den, double goal) {
    vxbench::Ratios().push_back({label, Full(num), Full(den), goal});
}

struct Registrar {
    Registrar() {
        for (const Size& size : kSizes) {
            for (bool r565 : {true, false}) {
                const std::string what = r565 ? "565" : "32";
                struct Impl {
                    const char* name;
                    AlphaPlaneRowFn row;
                };
                std::vector<Impl> impls = {
                    {"plain", r565 ? vellix2::AlphaPlaneRow565 : vellix2::AlphaPlaneRow32}};
                for (const vxbench::SetVariant& v : vxbench::VectorSetVariants())
                    if (const vellix2::AlphaPlaneRows* rows =
                            vellix2::AlphaPlaneRowsGetters(v.tier))
                        impls.push_back({v.name, r565 ? rows->row565 : rows->row32});
                for (const Impl& impl : impls) {
                    if (!impl.row) continue;
                    benchmark::RegisterBenchmark(
                        Name(what, impl.name, size).c_str(),
                        [size, r565, row = impl.row](benchmark::State& st) {
                            RunRows(st, size, r565, row);
                        })
                        ->UseRealTime();
                }
                benchmark::RegisterBenchmark(
                    Name(what, "frame", size).c_str(),
                    [size, r565](benchmark::State& st) { RunFrame(st, size, r565); })
                    ->UseRealTime();
#ifdef VELLIX2_HAVE_PIXMAN
                benchmark::RegisterBenchmark(
                    PixmanName(r565 ? "r5g6b5" : "x8r8g8b8", size).c_str(),
                    [size, r565](benchmark::State& st) { RunPixman(st, size, r565); })
                    ->UseRealTime();
#endif
            }
        }
        const bool sse2 = vellix2::AlphaPlaneRowsSse2() != nullptr;
        const bool avx2 = vellix2::AlphaPlaneRowsAvx2() != nullptr;
        const bool avx512 = vellix2::AlphaPlaneRowsAvx512() != nullptr;
        for (const Size& size : kSizes) {
            const std::string at = std::string(", ") + size.name;
            Ratio("BltAlphaColor 565 vector / pixman over_n_8" + at, Name("565", "frame", size),
                  PixmanName("r5g6b5", size), 5);
            Ratio("BltAlphaColor 32 vector / pixman over_n_8" + at, Name("32", "frame", size),
                  PixmanName("x8r8g8b8", size), 3);
            for (const char* what : {"565", "32"}) {
                Ratio(std::string("BltAlphaColor ") + what + " vector / plain rows" + at,
                      Name(what, "frame", size), Name(what, "plain", size), 0);
                if (sse2 && avx2)
                    Ratio(std::string("alpha-plane ") + what + " rows avx2 / sse2" + at,
                          Name(what, "avx2", size), Name(what, "sse2", size), 0);
                // AVX-512 >= 1.5x AVX2 at 256x256, no slower at 1920x1080.
                if (avx2 && avx512)
                    Ratio(std::string("BltAlphaColor ") + what + " rows avx512 / avx2" + at,
                          Name(what, "avx512", size), Name(what, "avx2", size),
                          size.w == 256 ? 1.5 : 1.0);
            }
        }
    }
};
// Constructing this object is what performs the registration; nothing else refers to it.
const Registrar registrar;

}  // namespace
