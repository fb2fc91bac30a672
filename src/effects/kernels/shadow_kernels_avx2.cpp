// AVX2 shadow rows: 32 bytes or 16 pixels per step.
#include "effects/kernels/shadow_kernels.h"

#ifdef VELLIX2_SHADOW_X86
#include <immintrin.h>

namespace vellix2 {

void ShadowRowBytes_AVX2(std::uint8_t* row, std::size_t count, int factor) {
    // (b * f) >> 8 as the high half of (b << 8) * f: the byte lands in the upper half
    // of each 16-bit lane by unpacking it after a zero byte.
    const __m256i f = _mm256_set1_epi16(static_cast<short>(factor));
    const __m256i zero = _mm256_setzero_si256();
    for (std::size_t i = 0; i < count; i += 32) {
        __m256i* p = reinterpret_cast<__m256i*>(row + i);
        const __m256i v = _mm256_loadu_si256(p);
        const __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, v), f);
        const __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, v), f);
        _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
    }
}

namespace {

// One field at bit `at`, `bits` wide: moved to the top of the lane (so the multiply
// keeps its high half exactly), scaled, and put back in place.
struct Field {
    __m128i shift;  // lane shift that brings the field to the top, and back
    __m256i top_mask, mask;
    Field(int at, int bits)
        : shift(_mm_cvtsi32_si128(16 - at - bits)),
          top_mask(_mm256_set1_epi16(static_cast<short>(((1u << bits) - 1u) << (16 - bits)))),
          mask(_mm256_set1_epi16(static_cast<short>(((1u << bits) - 1u) << at))) {}
    __m256i Apply(__m256i p, __m256i mul) const {
        const __m256i x = _mm256_and_si256(_mm256_sll_epi16(p, shift), top_mask);
        return _mm256_and_si256(_mm256_srl_epi16(_mm256_mulhi_epu16(x, mul), shift), mask);
    }
};

}  // namespace

void ShadowRow16Arith_AVX2(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    const int wl = arith.layout.low_bits, wm = arith.layout.mid_bits, wh = arith.layout.high_bits;
    const Field low(0, wl), mid(wl, wm), high(wl + wm, wh);
    const __m256i mul = _mm256_set1_epi16(static_cast<short>(arith.mul));
    for (std::size_t i = 0; i < count; i += 16) {
        __m256i* q = reinterpret_cast<__m256i*>(row + 2 * i);
        const __m256i p = _mm256_loadu_si256(q);
        const __m256i out = _mm256_or_si256(_mm256_or_si256(low.Apply(p, mul), mid.Apply(p, mul)),
                                            high.Apply(p, mul));
        _mm256_storeu_si256(q, out);
    }
}

}  // namespace vellix2
#endif
