// AVX2 build of the vector bump passes.
#include "effects/kernels/bump_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include <immintrin.h>

#include "effects/kernels/bump_vector_rows.h"

namespace vellix2 {
namespace {

// clamp(x + 2t, 0, 255) per byte, as the MMX code does it: bias to signed, two
// saturating adds, bias back.
inline __m256i AddTwiceSaturated(__m256i x, __m256i t) {
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    x = _mm256_xor_si256(x, bias);
    x = _mm256_adds_epi8(x, t);
    x = _mm256_adds_epi8(x, t);
    return _mm256_xor_si256(x, bias);
}

inline __m256i Offsets16(__m256i m16, __m256i strength) {
    const __m256i k = _mm256_sub_epi16(_mm256_srli_epi16(m16, 1), _mm256_set1_epi16(64));
    const __m256i p = _mm256_mullo_epi16(k, strength);
    const __m256i q =
        _mm256_srai_epi16(_mm256_mulhi_epi16(p, _mm256_set1_epi16(kDivide50Magic)), 4);
    return _mm256_sub_epi16(q, _mm256_srai_epi16(p, 15));  // truncate toward zero
}

inline __m128i Load128(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

inline __m256i Combine(__m128i lo, __m128i hi) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

void OffsetsRowAvx2(const std::uint8_t* map, std::int8_t* t, int n, int strength) {
    const __m256i s = _mm256_set1_epi16(static_cast<short>(strength));
    for (int i = 0; i < n; i += 32) {
        const __m256i lo = Offsets16(_mm256_cvtepu8_epi16(Load128(map + i)), s);
        const __m256i hi = Offsets16(_mm256_cvtepu8_epi16(Load128(map + i + 16)), s);
        // packs works per 128-bit lane: put the four quarters back in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(lo, hi), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t + i), packed);
    }
}

void Apply32Avx2(std::uint8_t* dst, const std::int8_t* t, int n) {
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                            4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    for (int i = 0; i < n; i += 32, dst += 128) {
        for (int k = 0; k < 4; ++k) {
            long long eight;
            std::memcpy(&eight, t + i + 8 * k, 8);
            const __m256i tv = _mm256_shuffle_epi8(_mm256_set1_epi64x(eight), spread);
            __m256i* p = reinterpret_cast<__m256i*>(dst + 32 * k);
            _mm256_storeu_si256(p, AddTwiceSaturated(_mm256_loadu_si256(p), tv));
        }
    }
}

// 32 pixels are 96 bytes, three registers; each 16-byte lane takes its offsets from one
// of the two 16-offset halves through one of three spreading patterns.
void Apply24Avx2(std::uint8_t* dst, const std::int8_t* t, int n) {
    const __m256i p01 = _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,  //
                                         5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m256i p20 =
        _mm256_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,  //
                         0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m256i p12 =
        _mm256_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10,  //
                         10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    for (int i = 0; i < n; i += 32, dst += 96) {
        const __m128i lo = Load128(t + i);
        const __m128i hi = Load128(t + i + 16);
        const __m256i tv[3] = {_mm256_shuffle_epi8(Combine(lo, lo), p01),
                               _mm256_shuffle_epi8(Combine(lo, hi), p20),
                               _mm256_shuffle_epi8(Combine(hi, hi), p12)};
        VELLIX2_UNROLL(3)  // keeps tv in registers at -O2
        for (int k = 0; k < 3; ++k) {
            __m256i* p = reinterpret_cast<__m256i*>(dst + 32 * k);
            _mm256_storeu_si256(p, AddTwiceSaturated(_mm256_loadu_si256(p), tv[k]));
        }
    }
}

// 16 bits: blue and red travel together, each scaled to fill a byte of the lane (blue
// in the low byte, red in the high byte), green alone in the low byte of another
// register; the offset sits in both bytes of each lane.
template <bool k565>
void Apply16Avx2(std::uint8_t* dst, const std::int8_t* t, int n) {
    const __m256i red = _mm256_set1_epi16(static_cast<short>(0xF800));
    const __m256i blue8 = _mm256_set1_epi16(0x00F8);
    const __m256i blue = _mm256_set1_epi16(0x001F);
    for (int i = 0; i < n; i += 16, dst += 32) {
        __m256i* p = reinterpret_cast<__m256i*>(dst);
        const __m256i px = _mm256_loadu_si256(p);
        __m256i tt = _mm256_cvtepu8_epi16(Load128(t + i));
        tt = _mm256_or_si256(tt, _mm256_slli_epi16(tt, 8));
        __m256i out;
        if (k565) {
            __m256i br = _mm256_or_si256(_mm256_and_si256(px, red),
                                         _mm256_and_si256(_mm256_slli_epi16(px, 3), blue8));
            __m256i g = _mm256_and_si256(_mm256_srli_epi16(px, 3), _mm256_set1_epi16(0x00FC));
            br = AddTwiceSaturated(br, tt);
            g = AddTwiceSaturated(g, tt);
            out = _mm256_or_si256(_mm256_and_si256(br, red),
                                  _mm256_and_si256(_mm256_srli_epi16(br, 3), blue));
            out = _mm256_or_si256(
                out, _mm256_and_si256(_mm256_slli_epi16(g, 3), _mm256_set1_epi16(0x07E0)));
        } else {
            __m256i br = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(px, 1), red),
                                         _mm256_and_si256(_mm256_slli_epi16(px, 3), blue8));
            __m256i g = _mm256_and_si256(_mm256_srli_epi16(px, 2), blue8);
            br = AddTwiceSaturated(br, tt);
            g = AddTwiceSaturated(g, tt);
            out = _mm256_or_si256(
                _mm256_and_si256(_mm256_srli_epi16(br, 1), _mm256_set1_epi16(0x7C00)),
                _mm256_and_si256(_mm256_srli_epi16(br, 3), blue));
            out = _mm256_or_si256(
                out, _mm256_and_si256(_mm256_slli_epi16(g, 2), _mm256_set1_epi16(0x03E0)));
        }
        _mm256_storeu_si256(p, out);
    }
}

void Pass555Avx2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                 std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<2, 16, Apply16Avx2<false>, 32, OffsetsRowAvx2>(dst, dst_pitch, map, map_pitch,
                                                                     width, height, strength);
}

void Pass565Avx2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                 std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<2, 16, Apply16Avx2<true>, 32, OffsetsRowAvx2>(dst, dst_pitch, map, map_pitch,
                                                                    width, height, strength);
}

void Pass24Avx2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<3, 32, Apply24Avx2, 32, OffsetsRowAvx2>(dst, dst_pitch, map, map_pitch, width,
                                                              height, strength);
}

void Pass32Avx2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<4, 32, Apply32Avx2, 32, OffsetsRowAvx2>(dst, dst_pitch, map, map_pitch, width,
                                                              height, strength);
}

}  // namespace

const BumpVectorPassSet* BumpVectorPassesAvx2() {
    static const BumpVectorPassSet set = {Pass555Avx2, Pass565Avx2, Pass24Avx2, Pass32Avx2};
    return &set;
}

}  // namespace vellix2

#else

namespace vellix2 {
const BumpVectorPassSet* BumpVectorPassesAvx2() {
    return nullptr;
}
}  // namespace vellix2

#endif
