// AVX-512 (F, BW) build of the vector bump passes.
#include "effects/kernels/bump_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include <immintrin.h>

#include "kernels/avx512_gcc_warnings.h"

#include "effects/kernels/bump_vector_rows.h"

namespace vellix2 {
namespace {

// clamp(x + 2t, 0, 255) per byte, as the MMX code does it: bias to signed, two
// saturating adds, bias back.
inline __m512i AddTwiceSaturated(__m512i x, __m512i t) {
    const __m512i bias = _mm512_set1_epi8(static_cast<char>(0x80));
    x = _mm512_xor_si512(x, bias);
    x = _mm512_adds_epi8(x, t);
    x = _mm512_adds_epi8(x, t);
    return _mm512_xor_si512(x, bias);
}

inline __m512i Offsets32(__m512i m16, __m512i strength) {
    const __m512i k = _mm512_sub_epi16(_mm512_srli_epi16(m16, 1), _mm512_set1_epi16(64));
    const __m512i p = _mm512_mullo_epi16(k, strength);
    const __m512i q =
        _mm512_srai_epi16(_mm512_mulhi_epi16(p, _mm512_set1_epi16(kDivide50Magic)), 4);
    return _mm512_sub_epi16(q, _mm512_srai_epi16(p, 15));  // truncate toward zero
}

// Unpacking and packing both work within 128-bit lanes, so the offsets come out in
// map order without a cross-lane step.
void OffsetsRowAvx512(const std::uint8_t* map, std::int8_t* t, int n, int strength) {
    const __m512i s = _mm512_set1_epi16(static_cast<short>(strength));
    const __m512i zero = _mm512_setzero_si512();
    for (int i = 0; i < n; i += 64) {
        const __m512i m = _mm512_loadu_si512(map + i);
        const __m512i lo = Offsets32(_mm512_unpacklo_epi8(m, zero), s);
        const __m512i hi = Offsets32(_mm512_unpackhi_epi8(m, zero), s);
        _mm512_storeu_si512(t + i, _mm512_packs_epi16(lo, hi));
    }
}

// Sixteen pixels per register: their sixteen offsets in every lane, lane k spreading
// offsets 4k to 4k + 3 over four bytes each.
void Apply32Avx512(std::uint8_t* dst, const std::int8_t* t, int n) {
    const __m512i spread = _mm512_set_epi32(0x0F0F0F0F, 0x0E0E0E0E, 0x0D0D0D0D, 0x0C0C0C0C,  //
                                            0x0B0B0B0B, 0x0A0A0A0A, 0x09090909, 0x08080808,  //
                                            0x07070707, 0x06060606, 0x05050505, 0x04040404,  //
                                            0x03030303, 0x02020202, 0x01010101, 0x00000000);
    for (int i = 0; i < n; i += 16, dst += 64) {
        const __m512i all =
            _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i)));
        const __m512i tv = _mm512_shuffle_epi8(all, spread);
        _mm512_storeu_si512(dst, AddTwiceSaturated(_mm512_loadu_si512(dst), tv));
    }
}

// 64 pixels are 192 bytes, three registers. Each 16-byte lane of them needs at most six
// neighbouring offsets: a dword permute brings the four dwords that hold them into the
// lane, a byte shuffle spreads each over its pixel's three bytes.
struct Spread24 {
    alignas(64) std::int32_t dwords[3][16];
    alignas(64) std::int8_t bytes[3][64];
    constexpr Spread24() : dwords(), bytes() {
        for (int r = 0; r < 3; ++r) {
            for (int lane = 0; lane < 4; ++lane) {
                const int first = 16 * (4 * r + lane);  // first byte of the lane
                const int from = first / 3 / 4;         // dword holding its first pixel
                for (int d = 0; d < 4; ++d) dwords[r][4 * lane + d] = from + d < 16 ? from + d : 15;
                for (int j = 0; j < 16; ++j)
                    bytes[r][16 * lane + j] = static_cast<std::int8_t>((first + j) / 3 - 4 * from);
            }
        }
    }
};
constexpr Spread24 kSpread24;

void Apply24Avx512(std::uint8_t* dst, const std::int8_t* t, int n) {
    __m512i dwords[3], bytes[3];
    for (int r = 0; r < 3; ++r) {
        dwords[r] = _mm512_load_si512(kSpread24.dwords[r]);
        bytes[r] = _mm512_load_si512(kSpread24.bytes[r]);
    }
    for (int i = 0; i < n; i += 64, dst += 192) {
        const __m512i all = _mm512_loadu_si512(t + i);
        VELLIX2_UNROLL(3)  // keeps the controls in registers at -O2
        for (int r = 0; r < 3; ++r) {
            const __m512i tv =
                _mm512_shuffle_epi8(_mm512_permutexvar_epi32(dwords[r], all), bytes[r]);
            std::uint8_t* p = dst + 64 * r;
            _mm512_storeu_si512(p, AddTwiceSaturated(_mm512_loadu_si512(p), tv));
        }
    }
}

// Bitwise a where m is set, else b.
inline __m512i Choose(__m512i m, __m512i a, __m512i b) {
    return _mm512_ternarylogic_epi32(m, a, b, 0xCA);
}

// 16 bits: blue and red travel together, each scaled to fill a byte of the lane (blue
// in the low byte, red in the high byte), green alone in the low byte of another
// register; the offset sits in both bytes of each lane.
template <bool k565>
void Apply16Avx512(std::uint8_t* dst, const std::int8_t* t, int n) {
    const __m512i red = _mm512_set1_epi16(static_cast<short>(k565 ? 0xF800 : 0x7C00));
    // Where the two halves of the output come from: red and blue from br, the rest
    // (green, and the top bit of 5-5-5, left 0) from g.
    const __m512i red_blue = _mm512_set1_epi16(static_cast<short>(k565 ? 0xF81F : 0xFC1F));
    const __m512i blue8 = _mm512_set1_epi16(0x00F8);
    for (int i = 0; i < n; i += 32, dst += 64) {
        const __m512i px = _mm512_loadu_si512(dst);
        __m512i tt =
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i)));
        tt = _mm512_or_si512(tt, _mm512_slli_epi16(tt, 8));
        __m512i br, g, out;
        if (k565) {
            br = Choose(blue8, _mm512_slli_epi16(px, 3), px);  // px's red bits are 0xF800
            g = _mm512_and_si512(_mm512_srli_epi16(px, 3), _mm512_set1_epi16(0x00FC));
        } else {
            br = Choose(blue8, _mm512_slli_epi16(px, 3), _mm512_slli_epi16(px, 1));
            g = _mm512_and_si512(_mm512_srli_epi16(px, 2), blue8);
        }
        br = _mm512_and_si512(br, _mm512_set1_epi16(static_cast<short>(0xF8F8)));
        br = AddTwiceSaturated(br, tt);
        g = AddTwiceSaturated(g, tt);
        if (k565) {
            out = Choose(red, br, _mm512_srli_epi16(br, 3));
            out = Choose(red_blue, out, _mm512_slli_epi16(g, 3));
        } else {
            out = Choose(red, _mm512_srli_epi16(br, 1), _mm512_srli_epi16(br, 3));
            out = Choose(red_blue, out, _mm512_slli_epi16(g, 2));
        }
        _mm512_storeu_si512(dst, out);
    }
}

void Pass555Avx512(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                   std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<2, 32, Apply16Avx512<false>, 64, OffsetsRowAvx512>(
        dst, dst_pitch, map, map_pitch, width, height, strength);
}

void Pass565Avx512(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                   std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<2, 32, Apply16Avx512<true>, 64, OffsetsRowAvx512>(
        dst, dst_pitch, map, map_pitch, width, height, strength);
}

void Pass24Avx512(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                  std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<3, 64, Apply24Avx512, 64, OffsetsRowAvx512>(dst, dst_pitch, map, map_pitch,
                                                                  width, height, strength);
}

void Pass32Avx512(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                  std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<4, 16, Apply32Avx512, 64, OffsetsRowAvx512>(dst, dst_pitch, map, map_pitch,
                                                                  width, height, strength);
}

}  // namespace

const BumpVectorPassSet* BumpVectorPassesAvx512() {
    static const BumpVectorPassSet set = {Pass555Avx512, Pass565Avx512, Pass24Avx512, Pass32Avx512};
    return &set;
}

}  // namespace vellix2

#else

namespace vellix2 {
const BumpVectorPassSet* BumpVectorPassesAvx512() {
    return nullptr;
}
}  // namespace vellix2

#endif
