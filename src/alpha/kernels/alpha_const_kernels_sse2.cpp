// SSE2 build of the constant-alpha vector kernels (arithmetic in alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels_internal.h"
#include "alpha/kernels/alpha_const_vector_rows.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <emmintrin.h>

namespace vellix2 {
namespace {

struct AlphaConstSse2Ops {
    using V = __m128i;
    static constexpr int kVecBytes = 16;
    static constexpr bool kMaskedTail = false;

    static V Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V LoadLane(const std::uint8_t* p) { return Load(p); }
    static V LoadLanes15(const std::uint8_t* p) { return Load(p); }
    static void StoreLanes15(std::uint8_t* p, V v) { Store(p, v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Splat16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static V Splat32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V Splat64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V CmpEq8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    static V CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V MulLo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    template <int N>
    static V Sra16(V a) {
        return _mm_srai_epi16(a, N);
    }
    template <int N>
    static V Srl16(V a) {
        return _mm_srli_epi16(a, N);
    }
    template <int N>
    static V Sll16(V a) {
        return _mm_slli_epi16(a, N);
    }
    template <int N>
    static V ByteShr(V a) {
        return _mm_srli_si128(a, N);
    }
    template <int N>
    static V ByteShl(V a) {
        return _mm_slli_si128(a, N);
    }
    static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }

    static V Select(V mask, V a, V b) { return Or(And(mask, a), AndNot(mask, b)); }

    static V SelectKeyed32(V s, V key, V a, V b) {
        return Select(_mm_cmpeq_epi32(And(s, Splat32(0x00FFFFFF)), key), a, b);
    }

    // Bytes widened to 16-bit lanes: b + ((s - b) * m >> 7), the product within 16 bits for
    // m <= 127. Keeping the fourth byte is a weight of 0 in its lanes.
    template <bool kKeepFourth>
    class ByteMixer {
    public:
        explicit ByteMixer(int m) {
            const std::uint64_t w = static_cast<std::uint64_t>(m);
            m_weight = kKeepFourth ? Splat64(w | w << 16 | w << 32) : Splat16(m);
        }
        V Mix(V s, V b) const {
            const V z = Zero();
            return PackUs16(Lanes(UnpackLo8(s, z), UnpackLo8(b, z)),
                            Lanes(UnpackHi8(s, z), UnpackHi8(b, z)));
        }

    private:
        V Lanes(V s, V b) const { return Add16(b, Sra16<7>(MulLo16(Sub16(s, b), m_weight))); }
        V m_weight;
    };
};

}  // namespace

const AlphaConstMMXKernels* AlphaConstMMXKernelsSse2Build() {
    return AlphaConstVector<AlphaConstSse2Ops>::Table();
}

}  // namespace vellix2

#else

namespace vellix2 {
const AlphaConstMMXKernels* AlphaConstMMXKernelsSse2Build() {
    return nullptr;
}
}  // namespace vellix2

#endif
