// SSE2 build of the constant-alpha vector kernels (arithmetic in alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels_internal.h"
#include "alpha/kernels/alpha_const_vector_rows.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "kernels/simd_sse2.h"

namespace vellix2 {
namespace {

struct AlphaConstSse2Ops : Sse2Ops {
    static constexpr int kVecBytes = kBytes;
    static constexpr bool kMaskedTail = false;

    static V LoadLane(const std::uint8_t* p) { return Load(p); }
    static V LoadLanes15(const std::uint8_t* p) { return Load(p); }
    static void StoreLanes15(std::uint8_t* p, V v) { Store(p, v); }
    static V Splat64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
    static V CmpEq8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    template <int N>
    static V ByteShr(V a) {
        return _mm_srli_si128(a, N);
    }
    template <int N>
    static V ByteShl(V a) {
        return _mm_slli_si128(a, N);
    }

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
        V Lanes(V s, V b) const { return Add16(b, Srai16<7>(MulLo16(Sub16(s, b), m_weight))); }
        V m_weight;
    };
};

}  // namespace

const AlphaConstRows* AlphaConstRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, AlphaConstRowsWith<AlphaConstSse2Ops>());
}

}  // namespace vellix2

#else

namespace vellix2 {
const AlphaConstRows* AlphaConstRowsSse2() {
    return nullptr;
}
}  // namespace vellix2

#endif
