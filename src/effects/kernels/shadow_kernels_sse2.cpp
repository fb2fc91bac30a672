// SSE2 shadow rows: 16 bytes or 8 pixels per step.
#include "effects/kernels/shadow_kernels.h"

#ifdef VELLIX2_SHADOW_X86
#include <emmintrin.h>

namespace vellix2 {

void ShadowRowBytes_SSE2(std::uint8_t* row, std::size_t count, int factor) {
    // (b * f) >> 8 as the high half of (b << 8) * f: the byte lands in the upper half
    // of each 16-bit lane by unpacking it after a zero byte.
    const __m128i f = _mm_set1_epi16(static_cast<short>(factor));
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t i = 0; i < count; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(row + i);
        const __m128i v = _mm_loadu_si128(p);
        const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, v), f);
        const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, v), f);
        _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
    }
}

namespace {

// One field at bit `at`, `bits` wide: moved to the top of the lane (so the multiply
// keeps its high half exactly), scaled, and put back in place.
struct Field {
    __m128i shift;  // lane shift that brings the field to the top, and back
    __m128i top_mask, mask;
    Field(int at, int bits)
        : shift(_mm_cvtsi32_si128(16 - at - bits)),
          top_mask(_mm_set1_epi16(static_cast<short>(((1u << bits) - 1u) << (16 - bits)))),
          mask(_mm_set1_epi16(static_cast<short>(((1u << bits) - 1u) << at))) {}
    __m128i Apply(__m128i p, __m128i mul) const {
        const __m128i x = _mm_and_si128(_mm_sll_epi16(p, shift), top_mask);
        return _mm_and_si128(_mm_srl_epi16(_mm_mulhi_epu16(x, mul), shift), mask);
    }
};

}  // namespace

void ShadowRow16Arith_SSE2(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    const int wl = arith.layout.low_bits, wm = arith.layout.mid_bits, wh = arith.layout.high_bits;
    const Field low(0, wl), mid(wl, wm), high(wl + wm, wh);
    const __m128i mul = _mm_set1_epi16(static_cast<short>(arith.mul));
    for (std::size_t i = 0; i < count; i += 8) {
        __m128i* q = reinterpret_cast<__m128i*>(row + 2 * i);
        const __m128i p = _mm_loadu_si128(q);
        const __m128i out =
            _mm_or_si128(_mm_or_si128(low.Apply(p, mul), mid.Apply(p, mul)), high.Apply(p, mul));
        _mm_storeu_si128(q, out);
    }
}

}  // namespace vellix2
#endif
