// AVX-512 (F, BW) bump passes: 32 16-bit, 64 24-bit or 16 32-bit pixels per step
// (arithmetic in bump_vector_rows.h).
#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/bump_vector_rows.h"
#include "kernels/simd_avx512.h"

namespace vellix2 {
namespace {

// 64 pixels are 192 bytes, three registers. Each 16-byte lane of them needs at most six
// neighbouring offsets: a dword permute brings the four dwords that hold them into the
// lane, a byte shuffle spreads each over its pixel's three bytes.
struct Spread24Controls {
    alignas(64) std::int32_t dwords[3][16];
    alignas(64) std::int8_t bytes[3][64];
    constexpr Spread24Controls() : dwords(), bytes() {
        for (int r = 0; r < 3; ++r) {
            for (int lane = 0; lane < 4; ++lane) {
                const int first = 16 * (4 * r + lane);  // first byte of the lane
                const int from = first / 3 / 4;         // dword holding its first pixel
                for (int d = 0; d < 4; ++d) dwords[r][4 * lane + d] = from + d < 16 ? from + d : 15;
                for (int j = 0; j < 16; ++j)
                    bytes[r][16 * lane + j] = static_cast<std::int8_t>((first + j) / 3 - 4 * from);
            }
        }
    }
};
constexpr Spread24Controls kSpread24;

struct BumpAvx512Ops : Avx512Ops {
    static constexpr int kSpread32 = 1;
    static constexpr bool kSpread24InRegisters = true;

    // Unpacking and packing both work within 128-bit lanes, so the offsets come out in
    // map order without a cross-lane step.
    static void WidenBytes(const std::uint8_t* map, V* lo, V* hi) {
        const V m = Load(map);
        *lo = _mm512_unpacklo_epi8(m, Zero());
        *hi = _mm512_unpackhi_epi8(m, Zero());
    }
    static V NarrowSigned(V lo, V hi) { return _mm512_packs_epi16(lo, hi); }
    static V Spread16(const std::int8_t* t) {
        const V tt = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t)));
        return _mm512_or_si512(tt, _mm512_slli_epi16(tt, 8));
    }
    // Sixteen pixels per register: their sixteen offsets in every lane, lane k spreading
    // offsets 4k to 4k + 3 over four bytes each.
    static void Spread32(const std::int8_t* t, V* out) {
        const V spread = _mm512_set_epi32(0x0F0F0F0F, 0x0E0E0E0E, 0x0D0D0D0D, 0x0C0C0C0C,  //
                                          0x0B0B0B0B, 0x0A0A0A0A, 0x09090909, 0x08080808,  //
                                          0x07070707, 0x06060606, 0x05050505, 0x04040404,  //
                                          0x03030303, 0x02020202, 0x01010101, 0x00000000);
        const V all = _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
        out[0] = _mm512_shuffle_epi8(all, spread);
    }
    static void Spread24(const std::int8_t* t, V* out) {
        const V all = Load(t);
        VELLIX2_UNROLL(3)  // keeps the controls in registers at -O2
        for (int r = 0; r < 3; ++r)
            out[r] = _mm512_shuffle_epi8(
                _mm512_permutexvar_epi32(_mm512_load_si512(kSpread24.dwords[r]), all),
                _mm512_load_si512(kSpread24.bytes[r]));
    }
};

}  // namespace
}  // namespace vellix2

const vellix2::BumpRows* vellix2::BumpRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, BumpRowsWith<BumpAvx512Ops>());
}
#else
const vellix2::BumpRows* vellix2::BumpRowsAvx512() {
    return nullptr;
}
#endif
