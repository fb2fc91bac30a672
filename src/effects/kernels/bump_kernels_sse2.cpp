// SSE2 build of the vector bump passes.
#include "effects/kernels/bump_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <emmintrin.h>

#include "effects/kernels/bump_vector_rows.h"

namespace vellix2 {
namespace {

// clamp(x + 2t, 0, 255) per byte, as the MMX code does it: bias to signed, two
// saturating adds, bias back.
inline __m128i AddTwiceSaturated(__m128i x, __m128i t) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    x = _mm_xor_si128(x, bias);
    x = _mm_adds_epi8(x, t);
    x = _mm_adds_epi8(x, t);
    return _mm_xor_si128(x, bias);
}

inline __m128i Offsets8(__m128i m16, __m128i strength) {
    const __m128i k = _mm_sub_epi16(_mm_srli_epi16(m16, 1), _mm_set1_epi16(64));
    const __m128i p = _mm_mullo_epi16(k, strength);
    const __m128i q = _mm_srai_epi16(_mm_mulhi_epi16(p, _mm_set1_epi16(kDivide50Magic)), 4);
    return _mm_sub_epi16(q, _mm_srai_epi16(p, 15));  // truncate toward zero
}

void OffsetsRowSse2(const std::uint8_t* map, std::int8_t* t, int n, int strength) {
    const __m128i s = _mm_set1_epi16(static_cast<short>(strength));
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < n; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(map + i));
        const __m128i lo = Offsets8(_mm_unpacklo_epi8(m, zero), s);
        const __m128i hi = Offsets8(_mm_unpackhi_epi8(m, zero), s);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(t + i), _mm_packs_epi16(lo, hi));
    }
}

void Apply32Sse2(std::uint8_t* dst, const std::int8_t* t, int n) {
    for (int i = 0; i < n; i += 16, dst += 64) {
        const __m128i tv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i a = _mm_unpacklo_epi8(tv, tv);
        const __m128i b = _mm_unpackhi_epi8(tv, tv);
        const __m128i tq[4] = {_mm_unpacklo_epi16(a, a), _mm_unpackhi_epi16(a, a),
                               _mm_unpacklo_epi16(b, b), _mm_unpackhi_epi16(b, b)};
        for (int k = 0; k < 4; ++k) {
            __m128i* p = reinterpret_cast<__m128i*>(dst + 16 * k);
            _mm_storeu_si128(p, AddTwiceSaturated(_mm_loadu_si128(p), tq[k]));
        }
    }
}

// SSE2 has no byte shuffle: each offset is spread over its pixel's three bytes with one
// overlapping 32-bit store. The whole run is spread before any of it is loaded back, so
// the vector loads do not wait on those narrow stores.
void Apply24Sse2(std::uint8_t* dst, const std::int8_t* t, int n) {
    alignas(16) std::uint8_t spread[3 * kChunk + 4];
    for (int j = 0; j < n; ++j) {
        const std::uint32_t v = static_cast<std::uint8_t>(t[j]) * 0x01010101u;
        std::memcpy(spread + 3 * j, &v, 4);
    }
    for (int k = 0; k < 3 * n; k += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(dst + k);
        const __m128i tv = _mm_load_si128(reinterpret_cast<const __m128i*>(spread + k));
        _mm_storeu_si128(p, AddTwiceSaturated(_mm_loadu_si128(p), tv));
    }
}

// 16 bits: blue and red travel together, each scaled to fill a byte of the lane (blue
// in the low byte, red in the high byte), green alone in the low byte of another
// register; the offset sits in both bytes of each lane.
template <bool k565>
void Apply16Sse2(std::uint8_t* dst, const std::int8_t* t, int n) {
    const __m128i red = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i blue8 = _mm_set1_epi16(0x00F8);
    const __m128i blue = _mm_set1_epi16(0x001F);
    for (int i = 0; i < n; i += 8, dst += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(dst);
        const __m128i px = _mm_loadu_si128(p);
        const __m128i tv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + i));
        const __m128i tt = _mm_unpacklo_epi8(tv, tv);
        __m128i out;
        if (k565) {
            __m128i br =
                _mm_or_si128(_mm_and_si128(px, red), _mm_and_si128(_mm_slli_epi16(px, 3), blue8));
            __m128i g = _mm_and_si128(_mm_srli_epi16(px, 3), _mm_set1_epi16(0x00FC));
            br = AddTwiceSaturated(br, tt);
            g = AddTwiceSaturated(g, tt);
            out = _mm_or_si128(_mm_and_si128(br, red), _mm_and_si128(_mm_srli_epi16(br, 3), blue));
            out = _mm_or_si128(out, _mm_and_si128(_mm_slli_epi16(g, 3), _mm_set1_epi16(0x07E0)));
        } else {
            __m128i br = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(px, 1), red),
                                      _mm_and_si128(_mm_slli_epi16(px, 3), blue8));
            __m128i g = _mm_and_si128(_mm_srli_epi16(px, 2), blue8);
            br = AddTwiceSaturated(br, tt);
            g = AddTwiceSaturated(g, tt);
            out = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(br, 1), _mm_set1_epi16(0x7C00)),
                               _mm_and_si128(_mm_srli_epi16(br, 3), blue));
            out = _mm_or_si128(out, _mm_and_si128(_mm_slli_epi16(g, 2), _mm_set1_epi16(0x03E0)));
        }
        _mm_storeu_si128(p, out);
    }
}

void Pass555Sse2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                 std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<2, 8, Apply16Sse2<false>, 16, OffsetsRowSse2>(dst, dst_pitch, map, map_pitch,
                                                                    width, height, strength);
}

void Pass565Sse2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                 std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<2, 8, Apply16Sse2<true>, 16, OffsetsRowSse2>(dst, dst_pitch, map, map_pitch,
                                                                   width, height, strength);
}

void Pass24Sse2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<3, 16, Apply24Sse2, 16, OffsetsRowSse2>(dst, dst_pitch, map, map_pitch, width,
                                                              height, strength);
}

void Pass32Sse2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength) {
    RunBumpVectorPass<4, 16, Apply32Sse2, 16, OffsetsRowSse2>(dst, dst_pitch, map, map_pitch, width,
                                                              height, strength);
}

}  // namespace

const BumpVectorPassSet* BumpVectorPassesSse2() {
    static const BumpVectorPassSet set = {Pass555Sse2, Pass565Sse2, Pass24Sse2, Pass32Sse2};
    return &set;
}

}  // namespace vellix2

#else

namespace vellix2 {
const BumpVectorPassSet* BumpVectorPassesSse2() {
    return nullptr;
}
}  // namespace vellix2

#endif
