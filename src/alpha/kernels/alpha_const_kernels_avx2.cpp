// AVX2 build of the constant-alpha vector kernels (arithmetic in alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels_internal.h"
#include "alpha/kernels/alpha_const_vector_rows.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "kernels/simd_avx2.h"

namespace vellix2 {
namespace {

struct AlphaConstAvx2Ops : Avx2Ops {
    static constexpr int kVecBytes = kBytes;
    static constexpr bool kMaskedTail = false;

    static __m128i Load128(const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static V LoadLane(const std::uint8_t* p) { return _mm256_broadcastsi128_si256(Load128(p)); }
    static V LoadLanes15(const std::uint8_t* p) {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(Load128(p)), Load128(p + 15), 1);
    }
    // Lane 0 first: lane 1 then overwrites lane 0's sixteenth byte.
    static void StoreLanes15(std::uint8_t* p, V v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 15), _mm256_extracti128_si256(v, 1));
    }
    static V Splat64(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
    static V CmpEq8(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    template <int N>
    static V ByteShr(V a) {
        return _mm256_srli_si256(a, N);
    }
    template <int N>
    static V ByteShl(V a) {
        return _mm256_slli_si256(a, N);
    }

    static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }

    static V SelectKeyed32(V s, V key, V a, V b) {
        return Select(_mm256_cmpeq_epi32(And(s, Splat32(0x00FFFFFF)), key), a, b);
    }

    // b + floor((s - b) * m / 128) = (s * m + b * (128 - m)) >> 7, formed from interleaved
    // source and second bytes by one unsigned-by-signed multiply-add per 16 pixels' bytes
    // (at most 255 * 128, no saturation). 128 - m must fit a signed byte, so m = 0 uses
    // the equal form (b * 64) >> 6.
    template <bool kKeepFourth>
    class ByteMixer {
    public:
        explicit ByteMixer(int m) {
            const int ws = m, wb = m ? 128 - m : 64;
            m_weights = _mm256_set1_epi16(static_cast<short>(wb << 8 | ws));
            m_shift = _mm_cvtsi32_si128(m ? 7 : 6);
            m_fourth = Splat32(0xFF000000u);
        }
        V Mix(V s, V b) const {
            const V lo =
                _mm256_srl_epi16(_mm256_maddubs_epi16(UnpackLo8(s, b), m_weights), m_shift);
            const V hi =
                _mm256_srl_epi16(_mm256_maddubs_epi16(UnpackHi8(s, b), m_weights), m_shift);
            const V out = PackUs16(lo, hi);
            return kKeepFourth ? Select(m_fourth, b, out) : out;
        }

    private:
        V m_weights, m_fourth;
        __m128i m_shift;
    };
};

}  // namespace

const AlphaConstRows* AlphaConstRowsAvx2() {
    return IfProcessorHas(SimdTier::kAvx2, AlphaConstRowsWith<AlphaConstAvx2Ops>());
}

}  // namespace vellix2

#else

namespace vellix2 {
const AlphaConstRows* AlphaConstRowsAvx2() {
    return nullptr;
}
}  // namespace vellix2

#endif
