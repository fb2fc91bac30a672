// SSE2 build of the masked shadow pass: eight 2-byte or four 4-byte pixels per step.
#include "effects/kernels/shadow_mask_kernels.h"

#if defined(__x86_64__) || defined(_M_X64) || defined(__SSE2__)
#include <emmintrin.h>

#include "effects/kernels/shadow_mask_vector_rows.h"

namespace vellix2 {
namespace {

inline __m128i Select(__m128i take_a, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(take_a, a), _mm_andnot_si128(take_a, b));
}

void Row16Sse2(std::uint8_t* dst, const std::uint8_t* mask, int n, const ShadowMaskRowParams& p) {
    const __m128i rgb = _mm_set1_epi16(static_cast<short>(p.rgb));
    const __m128i key = _mm_set1_epi16(static_cast<short>(p.key));
    const __m128i enable = _mm_set1_epi16(p.key_can_match ? -1 : 0);
    const __m128i f = _mm_set1_epi16(static_cast<short>(p.f));
    __m128i masks[3], shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = _mm_set1_epi16(static_cast<short>(p.masks[k]));
        shifts[k] = _mm_cvtsi32_si128(p.shifts[k]);
    }
    for (int i = 0; i < n; i += 8) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + 2 * i);
        const __m128i v = _mm_loadu_si128(d);
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + 2 * i));
        const __m128i keyed = _mm_and_si128(_mm_cmpeq_epi16(_mm_and_si128(m, rgb), key), enable);
        __m128i shaded = _mm_andnot_si128(rgb, v);
        for (int k = 0; k < 3; ++k) {
            __m128i c = _mm_srl_epi16(_mm_and_si128(v, masks[k]), shifts[k]);
            c = _mm_srli_epi16(_mm_mullo_epi16(c, f), 8);  // c × f <= 255 × 256
            shaded = _mm_or_si128(shaded, _mm_sll_epi16(c, shifts[k]));
        }
        _mm_storeu_si128(d, Select(keyed, v, shaded));
    }
}

void Row32Sse2(std::uint8_t* dst, const std::uint8_t* mask, int n, const ShadowMaskRowParams& p) {
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(p.rgb));
    const __m128i key = _mm_set1_epi32(static_cast<int>(p.key));
    const __m128i f = _mm_set1_epi32(static_cast<int>(p.f));  // high half 0: 16-bit products
    __m128i masks[3], shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = _mm_set1_epi32(static_cast<int>(p.masks[k]));
        shifts[k] = _mm_cvtsi32_si128(p.shifts[k]);
    }
    for (int i = 0; i < n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + 4 * i);
        const __m128i v = _mm_loadu_si128(d);
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + 4 * i));
        const __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(m, rgb), key);
        __m128i shaded = _mm_andnot_si128(rgb, v);
        for (int k = 0; k < 3; ++k) {
            __m128i c = _mm_srl_epi32(_mm_and_si128(v, masks[k]), shifts[k]);
            c = _mm_srli_epi32(_mm_mullo_epi16(c, f), 8);
            shaded = _mm_or_si128(shaded, _mm_sll_epi32(c, shifts[k]));
        }
        _mm_storeu_si128(d, Select(keyed, v, shaded));
    }
}

void PassSse2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
              std::ptrdiff_t mask_pitch, int width, int height, int bpp, std::uint32_t r_mask,
              std::uint32_t g_mask, std::uint32_t b_mask, std::uint32_t key, int strength) {
    RunShadowMaskVector<8, Row16Sse2, 4, Row32Sse2>(dst, dst_pitch, mask, mask_pitch, width, height,
                                                    bpp, r_mask, g_mask, b_mask, key, strength);
}

}  // namespace

ShadowMaskPassFn ShadowMaskPassSse2() {
    return PassSse2;
}

}  // namespace vellix2

#else

namespace vellix2 {
ShadowMaskPassFn ShadowMaskPassSse2() {
    return nullptr;
}
}  // namespace vellix2

#endif
