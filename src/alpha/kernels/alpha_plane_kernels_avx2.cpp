// AVX2 alpha-plane rows: 16 16-bit, 8 32-bit or 32 24-bit pixels per step (arithmetic
// in alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_avx2.h"

namespace vellix2 {
namespace {

// Byte-shuffle controls that spread per-pixel weight bytes into 16-bit lanes matching
// unpacklo/unpackhi of the pixel data. -128 yields a zero byte.
struct ShuffleControls {
    alignas(32) signed char b[6][32];
};

// 32-bit pixels, eight per step, from the eight weights repeated in both 128-bit lanes:
// [0] unpacklo (pixels 0,1 | 4,5), [1] unpackhi (pixels 2,3 | 6,7). The fourth byte of
// each pixel gets weight 0.
constexpr ShuffleControls MakeControls32() {
    ShuffleControls c{};
    for (int h = 0; h < 2; ++h)
        for (int lane = 0; lane < 2; ++lane)
            for (int i = 0; i < 8; ++i) {
                const int pixel = lane * 4 + h * 2 + i / 4;
                const bool colour = i % 4 != 3;
                c.b[h][lane * 16 + 2 * i] = static_cast<signed char>(colour ? pixel : -128);
                c.b[h][lane * 16 + 2 * i + 1] = -128;
            }
    return c;
}
constexpr ShuffleControls kControls32 = MakeControls32();

// 24-bit pixels, 32 per step: 96 component bytes in three vectors, i.e. six 16-byte
// chunks; chunk c holds bytes 16c..16c+15, and byte j belongs to pixel j / 3. Chunks 0-2
// take weights from pixels 0-15, chunks 3-5 from pixels 16-31, indexed within their
// 128-bit lane. Control [2k + h] serves vector k, unpacklo (h 0) or unpackhi (h 1).
constexpr ShuffleControls MakeControls24() {
    ShuffleControls c{};
    for (int k = 0; k < 3; ++k)
        for (int h = 0; h < 2; ++h)
            for (int lane = 0; lane < 2; ++lane) {
                const int chunk = 2 * k + lane;
                for (int i = 0; i < 8; ++i) {
                    const int pixel = (16 * chunk + 8 * h + i) / 3;
                    const int index = chunk >= 3 ? pixel - 16 : pixel;
                    c.b[2 * k + h][lane * 16 + 2 * i] = static_cast<signed char>(index);
                    c.b[2 * k + h][lane * 16 + 2 * i + 1] = -128;
                }
            }
    return c;
}
constexpr ShuffleControls kControls24 = MakeControls24();

struct AlphaPlaneAvx2Ops : Avx2Ops {
    static V Control(const ShuffleControls& c, int i) {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(c.b[i]));
    }
    // Alpha bytes halved: a >> 1 per byte.
    static V HalveBytes(V a) {
        return _mm256_and_si256(_mm256_srli_epi16(a, 1), _mm256_set1_epi8(0x7F));
    }
    static V Weights16(const std::uint8_t* a) {
        return _mm256_srli_epi16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))), 1);
    }
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
        const V w = HalveBytes(_mm256_broadcastsi128_si256(x));
        *lo = _mm256_shuffle_epi8(w, Control(kControls32, 0));
        *hi = _mm256_shuffle_epi8(w, Control(kControls32, 1));
    }
    static void Weights24(const std::uint8_t* a, V w[6]) {
        const V all = HalveBytes(Load(a));
        const V first = _mm256_permute2x128_si256(all, all, 0x00);
        const V last = _mm256_permute2x128_si256(all, all, 0x11);
        w[0] = _mm256_shuffle_epi8(first, Control(kControls24, 0));
        w[1] = _mm256_shuffle_epi8(first, Control(kControls24, 1));
        w[2] = _mm256_shuffle_epi8(all, Control(kControls24, 2));
        w[3] = _mm256_shuffle_epi8(all, Control(kControls24, 3));
        w[4] = _mm256_shuffle_epi8(last, Control(kControls24, 4));
        w[5] = _mm256_shuffle_epi8(last, Control(kControls24, 5));
    }
};

}  // namespace
}  // namespace vellix2

const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, AlphaPlaneRowsWith<AlphaPlaneAvx2Ops>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx2() {
    return nullptr;
}
#endif
