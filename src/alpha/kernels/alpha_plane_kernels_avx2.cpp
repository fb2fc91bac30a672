// AVX2 alpha-plane rows: the arithmetic of the SSE2 rows on 32-byte vectors. Each
// component is widened to a 16-bit lane and blended as d + ((s - d) * (a >> 1)) >> 7.
#include "alpha/kernels/alpha_plane_kernels.h"
#include "alpha/kernels/alpha_plane_row_any.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include <immintrin.h>

namespace vellix2 {

namespace {

inline __m256i Load(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline void Store(std::uint8_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

inline __m256i Mix(__m256i d, __m256i s, __m256i w) {
    return _mm256_add_epi16(d, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), w), 7));
}

// Blends 32 component bytes; w_lo weighs the bytes that unpacklo widens (0-7 of each
// 128-bit lane), w_hi those of unpackhi (8-15).
inline __m256i Mix32Bytes(__m256i d, __m256i s, __m256i w_lo, __m256i w_hi) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = Mix(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), w_lo);
    const __m256i hi = Mix(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), w_hi);
    return _mm256_packus_epi16(lo, hi);
}

// Alpha bytes halved: a >> 1 per byte.
inline __m256i HalveBytes(__m256i a) {
    return _mm256_and_si256(_mm256_srli_epi16(a, 1), _mm256_set1_epi8(0x7F));
}

// Sixteen 16-bit pixels, as the SSE2 rows do eight.
template <int GreenBits>
void Row16Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    constexpr int kRedShift = 5 + GreenBits;
    const __m256i blue = _mm256_set1_epi16(31);
    const __m256i green = _mm256_set1_epi16(static_cast<short>(((1 << GreenBits) - 1) << 5));
    const __m256i red = _mm256_set1_epi16(31 << 10);
    for (int x = 0; x < width; x += 16) {
        const __m256i d = Load(dst + 2 * x);
        const __m256i s = Load(src + 2 * x);
        const __m256i w = _mm256_srli_epi16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + x))), 1);
        const __m256i db = _mm256_srai_epi16(
            _mm256_mullo_epi16(
                _mm256_sub_epi16(_mm256_and_si256(s, blue), _mm256_and_si256(d, blue)), w),
            7);
        const __m256i dg = _mm256_mulhi_epi16(
            _mm256_slli_epi16(
                _mm256_sub_epi16(_mm256_and_si256(s, green), _mm256_and_si256(d, green)), 4),
            w);
        __m256i dr;
        if (GreenBits == 6) {
            dr = _mm256_srai_epi16(
                _mm256_mullo_epi16(
                    _mm256_sub_epi16(_mm256_srli_epi16(s, 11), _mm256_srli_epi16(d, 11)), w),
                7);
        } else {
            dr = _mm256_mulhi_epi16(
                _mm256_srai_epi16(
                    _mm256_sub_epi16(_mm256_and_si256(s, red), _mm256_and_si256(d, red)), 1),
                w);
        }
        __m256i out = _mm256_add_epi16(
            _mm256_add_epi16(d, db),
            _mm256_add_epi16(_mm256_slli_epi16(dg, 5), _mm256_slli_epi16(dr, kRedShift)));
        if (GreenBits == 5) out = _mm256_and_si256(out, _mm256_set1_epi16(0x7FFF));
        Store(dst + 2 * x, out);
    }
}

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

inline __m256i Control(const ShuffleControls& c, int i) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(c.b[i]));
}

void Row32Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    const __m256i c_lo = Control(kControls32, 0);
    const __m256i c_hi = Control(kControls32, 1);
    for (int x = 0; x < width; x += 8) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + x));
        const __m256i w = HalveBytes(_mm256_broadcastsi128_si256(a));
        Store(dst + 4 * x, Mix32Bytes(Load(dst + 4 * x), Load(src + 4 * x),
                                      _mm256_shuffle_epi8(w, c_lo), _mm256_shuffle_epi8(w, c_hi)));
    }
}

void Row24Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    for (int x = 0; x < width; x += 32) {
        std::uint8_t* d = dst + 3 * x;
        const std::uint8_t* s = src + 3 * x;
        const __m256i w = HalveBytes(Load(alpha + x));
        const __m256i w_first = _mm256_permute2x128_si256(w, w, 0x00);
        const __m256i w_last = _mm256_permute2x128_si256(w, w, 0x11);
        const __m256i r0 =
            Mix32Bytes(Load(d), Load(s), _mm256_shuffle_epi8(w_first, Control(kControls24, 0)),
                       _mm256_shuffle_epi8(w_first, Control(kControls24, 1)));
        const __m256i r1 =
            Mix32Bytes(Load(d + 32), Load(s + 32), _mm256_shuffle_epi8(w, Control(kControls24, 2)),
                       _mm256_shuffle_epi8(w, Control(kControls24, 3)));
        const __m256i r2 = Mix32Bytes(Load(d + 64), Load(s + 64),
                                      _mm256_shuffle_epi8(w_last, Control(kControls24, 4)),
                                      _mm256_shuffle_epi8(w_last, Control(kControls24, 5)));
        Store(d, r0);
        Store(d + 32, r1);
        Store(d + 64, r2);
    }
}

}  // namespace

bool AlphaPlaneHaveAvx2Build() {
    return true;
}

namespace alpha_plane_avx2 {
void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneRowAny(Row16Block<5>, 16, 2, dst, src, alpha, width);
}
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneRowAny(Row16Block<6>, 16, 2, dst, src, alpha, width);
}
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneRowAny(Row24Block, 32, 3, dst, src, alpha, width);
}
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneRowAny(Row32Block, 8, 4, dst, src, alpha, width);
}
}  // namespace alpha_plane_avx2

}  // namespace vellix2

#else  // no AVX2 in this build: the scalar form of the same arithmetic

namespace vellix2 {
bool AlphaPlaneHaveAvx2Build() {
    return false;
}
namespace alpha_plane_avx2 {
void AlphaPlaneRow555MMX(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, int w) {
    alpha_plane_scalar::AlphaPlaneRow555MMX(d, s, a, w);
}
void AlphaPlaneRow565MMX(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, int w) {
    alpha_plane_scalar::AlphaPlaneRow565MMX(d, s, a, w);
}
void AlphaPlaneRow24MMX(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, int w) {
    alpha_plane_scalar::AlphaPlaneRow24MMX(d, s, a, w);
}
void AlphaPlaneRow32MMX(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, int w) {
    alpha_plane_scalar::AlphaPlaneRow32MMX(d, s, a, w);
}
}  // namespace alpha_plane_avx2
}  // namespace vellix2

#endif
