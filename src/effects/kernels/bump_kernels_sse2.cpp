// SSE2 bump passes: 8 16-bit, 16 24-bit or 16 32-bit pixels per step (arithmetic in
// bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_sse2.h"

namespace vellix2 {
namespace {

struct BumpSse2Ops : Sse2Ops {
    static constexpr int kSpread32 = 4;
    // SSE2 has no byte shuffle: 24-bit offsets are spread through memory.
    static constexpr bool kSpread24InRegisters = false;

    static void WidenBytes(const std::uint8_t* map, V* lo, V* hi) {
        const V m = Load(map);
        *lo = _mm_unpacklo_epi8(m, Zero());
        *hi = _mm_unpackhi_epi8(m, Zero());
    }
    static V NarrowSigned(V lo, V hi) { return _mm_packs_epi16(lo, hi); }
    static V Spread16(const std::int8_t* t) {
        const V tv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
        return _mm_unpacklo_epi8(tv, tv);
    }
    static void Spread32(const std::int8_t* t, V* out) {
        const V tv = Load(t);
        const V a = _mm_unpacklo_epi8(tv, tv);
        const V b = _mm_unpackhi_epi8(tv, tv);
        out[0] = _mm_unpacklo_epi16(a, a);
        out[1] = _mm_unpackhi_epi16(a, a);
        out[2] = _mm_unpacklo_epi16(b, b);
        out[3] = _mm_unpackhi_epi16(b, b);
    }
};

}  // namespace
}  // namespace vellix2

const vellix2::BumpRows* vellix2::BumpRowsSse2() {
    return IfProcessorHas(SimdTier::kSse2, BumpRowsWith<BumpSse2Ops>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsSse2() {
    return nullptr;
}
#endif
