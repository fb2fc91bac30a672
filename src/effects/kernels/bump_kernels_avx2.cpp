// AVX2 bump passes: 16 16-bit, 32 24-bit or 32 32-bit pixels per step (arithmetic in
// bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include <cstring>

#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_avx2.h"

namespace vellix2 {
namespace {

struct BumpAvx2Ops : Avx2Ops {
    static constexpr int kSpread32 = 4;
    static constexpr bool kSpread24InRegisters = true;

    static __m128i Load128(const void* p) {
        return _mm_loadu_si128(static_cast<const __m128i*>(p));
    }
    static V Combine(__m128i lo, __m128i hi) {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    }
    static void WidenBytes(const std::uint8_t* map, V* lo, V* hi) {
        *lo = _mm256_cvtepu8_epi16(Load128(map));
        *hi = _mm256_cvtepu8_epi16(Load128(map + 16));
    }
    // packs works per 128-bit lane: put the four quarters back in order.
    static V NarrowSigned(V lo, V hi) {
        return _mm256_permute4x64_epi64(_mm256_packs_epi16(lo, hi), 0xD8);
    }
    static V Spread16(const std::int8_t* t) {
        const V tt = _mm256_cvtepu8_epi16(Load128(t));
        return _mm256_or_si256(tt, _mm256_slli_epi16(tt, 8));
    }
    static void Spread32(const std::int8_t* t, V* out) {
        const V spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                          4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
        VELLIX2_UNROLL(4)  // keeps out in registers at -O2
        for (int k = 0; k < 4; ++k) {
            long long eight;
            std::memcpy(&eight, t + 8 * k, 8);
            out[k] = _mm256_shuffle_epi8(_mm256_set1_epi64x(eight), spread);
        }
    }
    // 32 pixels are 96 bytes, three registers; each 16-byte lane takes its offsets from
    // one of the two 16-offset halves through one of three spreading patterns.
    static void Spread24(const std::int8_t* t, V* out) {
        const V p01 = _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,  //
                                       5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
        const V p20 =
            _mm256_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,  //
                             0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
        const V p12 =
            _mm256_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10,  //
                             10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
        const __m128i lo = Load128(t);
        const __m128i hi = Load128(t + 16);
        out[0] = _mm256_shuffle_epi8(Combine(lo, lo), p01);
        out[1] = _mm256_shuffle_epi8(Combine(lo, hi), p20);
        out[2] = _mm256_shuffle_epi8(Combine(hi, hi), p12);
    }
};

}  // namespace
}  // namespace vellix2

const vellix2::BumpRows* vellix2::BumpRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, BumpRowsWith<BumpAvx2Ops>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsAvx2() {
    return nullptr;
}
#endif
