// SSE2 alpha-plane rows. Each component is widened to a 16-bit lane and blended as
// d + ((s - d) * (a >> 1)) >> 7, with a signed 16-bit product and an arithmetic shift
// (|s - d| * 127 stays below 32768), then packed back.
#include "alpha/kernels/alpha_plane_kernels.h"
#include "alpha/kernels/alpha_plane_row_any.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <emmintrin.h>

#include <cstring>

namespace vellix2 {

namespace {

inline __m128i Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// d + ((s - d) * w) >> 7 on 16-bit lanes.
inline __m128i Mix(__m128i d, __m128i s, __m128i w) {
    return _mm_add_epi16(d, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), w), 7));
}

// Eight 16-bit pixels; GreenBits 5 for 5-5-5, 6 for 5-6-5. Each field's change
// floor((s - d) * w / 128) is added to the destination in place: a field never leaves
// its range, so no carry crosses into the next. Green is blended where it lies, its
// difference shifted up so that the high half of the product is the change; 5-5-5 red
// likewise after an exact halving, and bit 15 of a 5-5-5 result is cleared.
template <int GreenBits>
void Row16Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    constexpr int kRedShift = 5 + GreenBits;
    const __m128i zero = _mm_setzero_si128();
    const __m128i blue = _mm_set1_epi16(31);
    const __m128i green = _mm_set1_epi16(static_cast<short>(((1 << GreenBits) - 1) << 5));
    const __m128i red = _mm_set1_epi16(31 << 10);
    for (int x = 0; x < width; x += 8) {
        const __m128i d = Load(dst + 2 * x);
        const __m128i s = Load(src + 2 * x);
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + x));
        const __m128i w = _mm_srli_epi16(_mm_unpacklo_epi8(a, zero), 1);
        const __m128i db = _mm_srai_epi16(
            _mm_mullo_epi16(_mm_sub_epi16(_mm_and_si128(s, blue), _mm_and_si128(d, blue)), w), 7);
        const __m128i dg = _mm_mulhi_epi16(
            _mm_slli_epi16(_mm_sub_epi16(_mm_and_si128(s, green), _mm_and_si128(d, green)), 4), w);
        __m128i dr;
        if (GreenBits == 6) {
            dr = _mm_srai_epi16(
                _mm_mullo_epi16(_mm_sub_epi16(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11)), w), 7);
        } else {
            dr = _mm_mulhi_epi16(
                _mm_srai_epi16(_mm_sub_epi16(_mm_and_si128(s, red), _mm_and_si128(d, red)), 1), w);
        }
        __m128i out =
            _mm_add_epi16(_mm_add_epi16(d, db),
                          _mm_add_epi16(_mm_slli_epi16(dg, 5), _mm_slli_epi16(dr, kRedShift)));
        if (GreenBits == 5) out = _mm_and_si128(out, _mm_set1_epi16(0x7FFF));
        Store(dst + 2 * x, out);
    }
}

// Blends 16 bytes of component data against two vectors of 16-bit weights (bytes 0-7
// and 8-15).
inline __m128i Mix16Bytes(__m128i d, __m128i s, __m128i w_lo, __m128i w_hi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), w_lo);
    const __m128i hi = Mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), w_hi);
    return _mm_packus_epi16(lo, hi);
}

// Four 32-bit pixels; the fourth byte is weighted 0 and so keeps the destination's.
void Row32Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (int x = 0; x < width; x += 4) {
        int a4;
        std::memcpy(&a4, alpha + x, 4);
        const __m128i w = _mm_srli_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a4), zero), 1);
        const __m128i pairs = _mm_unpacklo_epi16(w, w);  // w0 w0 w1 w1 w2 w2 w3 w3
        const __m128i w_lo = _mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), colour_lanes);
        const __m128i w_hi = _mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), colour_lanes);
        Store(dst + 4 * x, Mix16Bytes(Load(dst + 4 * x), Load(src + 4 * x), w_lo, w_hi));
    }
}

// Weights of 24 consecutive component bytes (eight pixels) from the eight pixels' 16-bit
// weights w0..w7: w0 w0 w0 w1 w1 w1 w2 w2 | w2 w3 w3 w3 w4 w4 w4 w5 | w5 w5 w6 w6 w6 w7 w7 w7.
inline void SpreadThree(__m128i w, __m128i* out0, __m128i* out1, __m128i* out2) {
    __m128i t = _mm_unpacklo_epi64(w, w);
    t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(1, 0, 0, 0));
    *out0 = _mm_shufflehi_epi16(t, _MM_SHUFFLE(2, 2, 1, 1));
    t = _mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 3, 3, 2));
    *out1 = _mm_shufflehi_epi16(t, _MM_SHUFFLE(1, 0, 0, 0));
    t = _mm_unpackhi_epi64(w, w);
    t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(2, 2, 1, 1));
    *out2 = _mm_shufflehi_epi16(t, _MM_SHUFFLE(3, 3, 3, 2));
}

// Sixteen 24-bit pixels: 48 component bytes in three vectors.
void Row24Block(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < width; x += 16) {
        std::uint8_t* d = dst + 3 * x;
        const std::uint8_t* s = src + 3 * x;
        const __m128i a = Load(alpha + x);
        __m128i w[6];
        SpreadThree(_mm_srli_epi16(_mm_unpacklo_epi8(a, zero), 1), &w[0], &w[1], &w[2]);
        SpreadThree(_mm_srli_epi16(_mm_unpackhi_epi8(a, zero), 1), &w[3], &w[4], &w[5]);
        const __m128i r0 = Mix16Bytes(Load(d), Load(s), w[0], w[1]);
        const __m128i r1 = Mix16Bytes(Load(d + 16), Load(s + 16), w[2], w[3]);
        const __m128i r2 = Mix16Bytes(Load(d + 32), Load(s + 32), w[4], w[5]);
        Store(d, r0);
        Store(d + 16, r1);
        Store(d + 32, r2);
    }
}

}  // namespace

bool AlphaPlaneHaveSse2Build() {
    return true;
}

namespace alpha_plane_sse2 {
void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneRowAny(Row16Block<5>, 8, 2, dst, src, alpha, width);
}
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneRowAny(Row16Block<6>, 8, 2, dst, src, alpha, width);
}
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneRowAny(Row24Block, 16, 3, dst, src, alpha, width);
}
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneRowAny(Row32Block, 4, 4, dst, src, alpha, width);
}
}  // namespace alpha_plane_sse2

}  // namespace vellix2

#else  // no SSE2 in this build: the scalar form of the same arithmetic

namespace vellix2 {
bool AlphaPlaneHaveSse2Build() {
    return false;
}
namespace alpha_plane_sse2 {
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
}  // namespace alpha_plane_sse2
}  // namespace vellix2

#endif
