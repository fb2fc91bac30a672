// AVX2 build of the masked shadow pass: sixteen 2-byte or eight 4-byte pixels per step.
#include "effects/kernels/shadow_mask_kernels.h"

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__)
#include <immintrin.h>

#include "effects/kernels/shadow_mask_vector_rows.h"

namespace vellix2 {
namespace {

inline __m256i Select(__m256i take_a, __m256i a, __m256i b) {
    return _mm256_or_si256(_mm256_and_si256(take_a, a), _mm256_andnot_si256(take_a, b));
}

void Row16Avx2(std::uint8_t* dst, const std::uint8_t* mask, int n, const ShadowMaskRowParams& p) {
    const __m256i rgb = _mm256_set1_epi16(static_cast<short>(p.rgb));
    const __m256i key = _mm256_set1_epi16(static_cast<short>(p.key));
    const __m256i enable = _mm256_set1_epi16(p.key_can_match ? -1 : 0);
    const __m256i f = _mm256_set1_epi16(static_cast<short>(p.f));
    __m256i masks[3];
    __m128i shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = _mm256_set1_epi16(static_cast<short>(p.masks[k]));
        shifts[k] = _mm_cvtsi32_si128(p.shifts[k]);
    }
    for (int i = 0; i < n; i += 16) {
        __m256i* d = reinterpret_cast<__m256i*>(dst + 2 * i);
        const __m256i v = _mm256_loadu_si256(d);
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + 2 * i));
        const __m256i keyed =
            _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(m, rgb), key), enable);
        __m256i shaded = _mm256_andnot_si256(rgb, v);
        for (int k = 0; k < 3; ++k) {
            __m256i c = _mm256_srl_epi16(_mm256_and_si256(v, masks[k]), shifts[k]);
            c = _mm256_srli_epi16(_mm256_mullo_epi16(c, f), 8);  // c × f <= 255 × 256
            shaded = _mm256_or_si256(shaded, _mm256_sll_epi16(c, shifts[k]));
        }
        _mm256_storeu_si256(d, Select(keyed, v, shaded));
    }
}

void Row32Avx2(std::uint8_t* dst, const std::uint8_t* mask, int n, const ShadowMaskRowParams& p) {
    const __m256i rgb = _mm256_set1_epi32(static_cast<int>(p.rgb));
    const __m256i key = _mm256_set1_epi32(static_cast<int>(p.key));
    const __m256i f = _mm256_set1_epi32(static_cast<int>(p.f));  // high half 0: 16-bit products
    __m256i masks[3];
    __m128i shifts[3];
    for (int k = 0; k < 3; ++k) {
        masks[k] = _mm256_set1_epi32(static_cast<int>(p.masks[k]));
        shifts[k] = _mm_cvtsi32_si128(p.shifts[k]);
    }
    for (int i = 0; i < n; i += 8) {
        __m256i* d = reinterpret_cast<__m256i*>(dst + 4 * i);
        const __m256i v = _mm256_loadu_si256(d);
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + 4 * i));
        const __m256i keyed = _mm256_cmpeq_epi32(_mm256_and_si256(m, rgb), key);
        __m256i shaded = _mm256_andnot_si256(rgb, v);
        for (int k = 0; k < 3; ++k) {
            __m256i c = _mm256_srl_epi32(_mm256_and_si256(v, masks[k]), shifts[k]);
            c = _mm256_srli_epi32(_mm256_mullo_epi16(c, f), 8);
            shaded = _mm256_or_si256(shaded, _mm256_sll_epi32(c, shifts[k]));
        }
        _mm256_storeu_si256(d, Select(keyed, v, shaded));
    }
}

void PassAvx2(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
              std::ptrdiff_t mask_pitch, int width, int height, int bpp, std::uint32_t r_mask,
              std::uint32_t g_mask, std::uint32_t b_mask, std::uint32_t key, int strength) {
    RunShadowMaskVector<16, Row16Avx2, 8, Row32Avx2>(dst, dst_pitch, mask, mask_pitch, width,
                                                     height, bpp, r_mask, g_mask, b_mask, key,
                                                     strength);
}

}  // namespace

ShadowMaskPassFn ShadowMaskPassAvx2() {
    return PassAvx2;
}

}  // namespace vellix2

#else

namespace vellix2 {
ShadowMaskPassFn ShadowMaskPassAvx2() {
    return nullptr;
}
}  // namespace vellix2

#endif
