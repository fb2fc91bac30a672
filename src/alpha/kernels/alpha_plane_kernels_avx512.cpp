// AVX-512 (F, BW, VL) alpha-plane rows: the arithmetic of the SSE2 and AVX2 rows on
// 64-byte vectors. Each component is widened to a 16-bit lane and blended as
// d + ((s - d) * (a >> 1)) >> 7.
#include "alpha/kernels/alpha_plane_kernels.h"
#include "alpha/kernels/alpha_plane_row_any.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "kernels/avx512_gcc_warnings.h"

#include <immintrin.h>

namespace vellix2 {

namespace {

inline __m512i Load(const std::uint8_t* p) {
    return _mm512_loadu_si512(p);
}
inline void Store(std::uint8_t* p, __m512i v) {
    _mm512_storeu_si512(p, v);
}

inline __m512i Mix(__m512i d, __m512i s, __m512i w) {
    return _mm512_add_epi16(d, _mm512_srai_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(s, d), w), 7));
}

// Blends 64 component bytes; w_lo weighs the bytes that unpacklo widens (0-7 of each
// 128-bit lane), w_hi those of unpackhi (8-15).
inline __m512i Mix64Bytes(__m512i d, __m512i s, __m512i w_lo, __m512i w_hi) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i lo = Mix(_mm512_unpacklo_epi8(d, zero), _mm512_unpacklo_epi8(s, zero), w_lo);
    const __m512i hi = Mix(_mm512_unpackhi_epi8(d, zero), _mm512_unpackhi_epi8(s, zero), w_hi);
    return _mm512_packus_epi16(lo, hi);
}

// Alpha bytes halved: a >> 1 per byte.
inline __m512i HalveBytes(__m512i a) {
    return _mm512_and_si512(_mm512_srli_epi16(a, 1), _mm512_set1_epi8(0x7F));
}

// Thirty-two 16-bit pixels, as the SSE2 rows do eight.
template <int GreenBits>
void Row16Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    constexpr int kRedShift = 5 + GreenBits;
    const __m512i blue = _mm512_set1_epi16(31);
    const __m512i green = _mm512_set1_epi16(static_cast<short>(((1 << GreenBits) - 1) << 5));
    const __m512i red = _mm512_set1_epi16(31 << 10);
    for (int x = 0; x < width; x += 32) {
        const __m512i d = Load(dst + 2 * x);
        const __m512i s = Load(src + 2 * x);
        const __m512i w = _mm512_srli_epi16(
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(alpha + x))),
            1);
        const __m512i db = _mm512_srai_epi16(
            _mm512_mullo_epi16(
                _mm512_sub_epi16(_mm512_and_si512(s, blue), _mm512_and_si512(d, blue)), w),
            7);
        const __m512i dg = _mm512_mulhi_epi16(
            _mm512_slli_epi16(
                _mm512_sub_epi16(_mm512_and_si512(s, green), _mm512_and_si512(d, green)), 4),
            w);
        __m512i dr;
        if (GreenBits == 6) {
            dr = _mm512_srai_epi16(
                _mm512_mullo_epi16(
                    _mm512_sub_epi16(_mm512_srli_epi16(s, 11), _mm512_srli_epi16(d, 11)), w),
                7);
        } else {
            dr = _mm512_mulhi_epi16(
                _mm512_srai_epi16(
                    _mm512_sub_epi16(_mm512_and_si512(s, red), _mm512_and_si512(d, red)), 1),
                w);
        }
        __m512i out = _mm512_add_epi16(
            _mm512_add_epi16(d, db),
            _mm512_add_epi16(_mm512_slli_epi16(dg, 5), _mm512_slli_epi16(dr, kRedShift)));
        if (GreenBits == 5) out = _mm512_and_si512(out, _mm512_set1_epi16(0x7FFF));
        Store(dst + 2 * x, out);
    }
}

// Byte-shuffle controls (within each 128-bit lane) and dword permutations. -128 in a
// byte control yields a zero byte.
struct Controls {
    alignas(64) signed char b[6][64];
    alignas(64) int dwords[3][16];
};

// 32-bit pixels, sixteen per step, from the sixteen weights repeated in every 128-bit
// lane: [0] unpacklo (pixels 4L, 4L+1 of lane L), [1] unpackhi (pixels 4L+2, 4L+3). The
// fourth byte of each pixel gets weight 0.
constexpr Controls MakeControls32() {
    Controls c{};
    for (int h = 0; h < 2; ++h)
        for (int lane = 0; lane < 4; ++lane)
            for (int i = 0; i < 8; ++i) {
                const int pixel = lane * 4 + h * 2 + i / 4;
                const bool colour = i % 4 != 3;
                c.b[h][lane * 16 + 2 * i] = static_cast<signed char>(colour ? pixel : -128);
                c.b[h][lane * 16 + 2 * i + 1] = -128;
            }
    return c;
}
constexpr Controls kControls32 = MakeControls32();

// 24-bit pixels, 64 per step: 192 component bytes in three vectors, twelve 16-byte
// chunks; chunk c holds bytes 16c..16c+15, and byte j belongs to pixel j / 3. The
// pixels of a chunk lie within the four alpha dwords from the one holding pixel
// 16c / 3, so vector k first moves, for each of its lanes, those dwords into the lane
// (dwords[k]; past the last dword the index stays at 15, never used), then spreads them
// over 16-bit lanes: control [2k + h] for unpacklo (h 0) or unpackhi (h 1).
constexpr Controls MakeControls24() {
    Controls c{};
    for (int k = 0; k < 3; ++k)
        for (int lane = 0; lane < 4; ++lane) {
            const int chunk = 4 * k + lane;
            const int first = 16 * chunk / 3 / 4 * 4;  // first pixel of the lane's window
            for (int i = 0; i < 4; ++i) {
                const int dword = first / 4 + i;
                c.dwords[k][lane * 4 + i] = dword < 16 ? dword : 15;
            }
            for (int h = 0; h < 2; ++h)
                for (int i = 0; i < 8; ++i) {
                    const int pixel = (16 * chunk + 8 * h + i) / 3;
                    c.b[2 * k + h][lane * 16 + 2 * i] = static_cast<signed char>(pixel - first);
                    c.b[2 * k + h][lane * 16 + 2 * i + 1] = -128;
                }
        }
    return c;
}
constexpr Controls kControls24 = MakeControls24();

inline __m512i Control(const Controls& c, int i) {
    return _mm512_load_si512(c.b[i]);
}
inline __m512i Dwords(const Controls& c, int k) {
    return _mm512_load_si512(c.dwords[k]);
}

void Row32Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    const __m512i c_lo = Control(kControls32, 0);
    const __m512i c_hi = Control(kControls32, 1);
    for (int x = 0; x < width; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + x));
        const __m512i w = HalveBytes(_mm512_broadcast_i32x4(a));
        Store(dst + 4 * x, Mix64Bytes(Load(dst + 4 * x), Load(src + 4 * x),
                                      _mm512_shuffle_epi8(w, c_lo), _mm512_shuffle_epi8(w, c_hi)));
    }
}

void Row24Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    for (int x = 0; x < width; x += 64) {
        std::uint8_t* d = dst + 3 * x;
        const std::uint8_t* s = src + 3 * x;
        const __m512i w = HalveBytes(Load(alpha + x));
        __m512i r[3];
        VELLIX2_UNROLL(3)  // -O2 leaves it rolled, and r in memory
        for (int k = 0; k < 3; ++k) {
            const __m512i wk = _mm512_permutexvar_epi32(Dwords(kControls24, k), w);
            r[k] = Mix64Bytes(Load(d + 64 * k), Load(s + 64 * k),
                              _mm512_shuffle_epi8(wk, Control(kControls24, 2 * k)),
                              _mm512_shuffle_epi8(wk, Control(kControls24, 2 * k + 1)));
        }
        Store(d, r[0]);
        Store(d + 64, r[1]);
        Store(d + 128, r[2]);
    }
}

}  // namespace

bool AlphaPlaneHaveAvx512Build() {
    return true;
}

namespace alpha_plane_avx512 {
void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneRowAny(Row16Block<5>, 32, 2, dst, src, alpha, width);
}
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneRowAny(Row16Block<6>, 32, 2, dst, src, alpha, width);
}
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneRowAny(Row24Block, 64, 3, dst, src, alpha, width);
}
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneRowAny(Row32Block, 16, 4, dst, src, alpha, width);
}
}  // namespace alpha_plane_avx512

}  // namespace vellix2

#else  // no AVX-512 in this build: the scalar form of the same arithmetic

namespace vellix2 {
bool AlphaPlaneHaveAvx512Build() {
    return false;
}
namespace alpha_plane_avx512 {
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
}  // namespace alpha_plane_avx512
}  // namespace vellix2

#endif
