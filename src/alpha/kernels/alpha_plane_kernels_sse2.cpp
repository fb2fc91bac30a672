// SSE2 alpha-plane rows: 8 16-bit, 4 32-bit or 16 24-bit pixels per step (arithmetic in
// alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <cstring>

#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_sse2.h"

namespace vellix2 {
namespace {

struct AlphaPlaneSse2Ops : Sse2Ops {
    static V Weights16(const std::uint8_t* a) {
        const V x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
        return _mm_srli_epi16(_mm_unpacklo_epi8(x, _mm_setzero_si128()), 1);
    }
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        int a4;
        std::memcpy(&a4, a, 4);
        const V colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const V w =
            _mm_srli_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a4), _mm_setzero_si128()), 1);
        const V pairs = _mm_unpacklo_epi16(w, w);  // w0 w0 w1 w1 w2 w2 w3 w3
        *lo = _mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), colour_lanes);
        *hi = _mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), colour_lanes);
    }
    // Weights of 24 consecutive component bytes (eight pixels) from the eight pixels'
    // 16-bit weights w0..w7:
    // w0 w0 w0 w1 w1 w1 w2 w2 | w2 w3 w3 w3 w4 w4 w4 w5 | w5 w5 w6 w6 w6 w7 w7 w7.
    static void SpreadThree(V w, V* out) {
        V t = _mm_unpacklo_epi64(w, w);
        t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(1, 0, 0, 0));
        out[0] = _mm_shufflehi_epi16(t, _MM_SHUFFLE(2, 2, 1, 1));
        t = _mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 3, 3, 2));
        out[1] = _mm_shufflehi_epi16(t, _MM_SHUFFLE(1, 0, 0, 0));
        t = _mm_unpackhi_epi64(w, w);
        t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(2, 2, 1, 1));
        out[2] = _mm_shufflehi_epi16(t, _MM_SHUFFLE(3, 3, 3, 2));
    }
    static void Weights24(const std::uint8_t* a, V w[6]) {
        const V x = Load(a), zero = _mm_setzero_si128();
        SpreadThree(_mm_srli_epi16(_mm_unpacklo_epi8(x, zero), 1), w);
        SpreadThree(_mm_srli_epi16(_mm_unpackhi_epi8(x, zero), 1), w + 3);
    }
};

}  // namespace
}  // namespace vellix2

const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, AlphaPlaneRowsWith<AlphaPlaneSse2Ops>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsSse2() {
    return nullptr;
}
#endif
