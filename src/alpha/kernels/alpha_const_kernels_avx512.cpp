// AVX-512 (F, BW, VL) constant-alpha rows (arithmetic in alpha_const_vector_rows.h).
#include "alpha/kernels/alpha_const_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "kernels/simd_avx512.h"
#include "alpha/kernels/alpha_const_vector_rows.h"

namespace vellix2 {
namespace {

// The one family operation beyond the ops header: a keyed 24-bit row of its own, which
// the shared rows take in place of their lane-wise one (docs/kernels.md, exceptions).
struct AlphaConstAvx512Ops : Avx512Ops {
    // 24-bit pixels with a key, 64 pixels (three vectors) per group. Each vector's bytes are
    // compared with the key's bytes in their positions into a 64-bit mask; a pixel is
    // transparent where its three bits are all set, worked out over the 192 bits in general
    // registers and spread back over the pixel's bytes, which then take the second image's.
    struct Row24Keyed {
        static constexpr int kUnit = 3, kGroup = kBytes, kExtra = 0;
        AlphaConstByteMixer<Avx512Ops, false> mixer;
        V key_bytes[3];
        // Built for every row, so by three shuffles: byte j of vector k is key byte
        // (64k + j) % 3 = (k + j) % 3, picked from the key repeated in every 32-bit lane.
        struct KeyIndex {
            std::uint8_t at[3][64];
            constexpr KeyIndex() : at{} {
                for (int k = 0; k < 3; ++k)
                    for (int j = 0; j < 64; ++j) at[k][j] = static_cast<std::uint8_t>((k + j) % 3);
            }
        };
        Row24Keyed(int m, std::uint32_t key) : mixer(m) {
            alignas(64) static constexpr KeyIndex kIndex{};
            const V repeated = Splat32(key);
            for (int k = 0; k < 3; ++k)
                key_bytes[k] = _mm512_shuffle_epi8(repeated, Load(kIndex.at[k]));
        }
        // Bit j of word k set where byte 64k + j starts a pixel.
        static constexpr std::uint64_t Starts(int k) {
            std::uint64_t bits = 0;
            for (int j = 0; j < 64; ++j)
                if ((64 * k + j) % 3 == 0) bits |= std::uint64_t{1} << j;
            return bits;
        }
        void operator()(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* b,
                        int n) const {
            constexpr std::uint64_t kStarts[3] = {Starts(0), Starts(1), Starts(2)};
            for (int i = 0; i < n; i += kGroup) {
                const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * kUnit;
                V sp[3], bp[3];
                std::uint64_t eq[4];
                // The three vectors stay in registers only when these loops are unrolled,
                // which -O2 does not do by itself.
                VELLIX2_UNROLL(3)
                for (int k = 0; k < 3; ++k) {
                    sp[k] = Load(s + at + 64 * k);
                    bp[k] = Load(b + at + 64 * k);
                    eq[k] = _mm512_cmpeq_epi8_mask(sp[k], key_bytes[k]);
                }
                eq[3] = 0;
                std::uint64_t first[3];
                VELLIX2_UNROLL(3)
                for (int k = 0; k < 3; ++k)
                    first[k] = eq[k] & (eq[k] >> 1 | eq[k + 1] << 63) &
                               (eq[k] >> 2 | eq[k + 1] << 62) & kStarts[k];
                VELLIX2_UNROLL(3)
                for (int k = 0; k < 3; ++k) {
                    const std::uint64_t prev = k ? first[k - 1] : 0;
                    const std::uint64_t keyed =
                        first[k] | first[k] << 1 | first[k] << 2 | prev >> 63 | prev >> 62;
                    Store(d + at + 64 * k,
                          _mm512_mask_blend_epi8(keyed, mixer.Mix(sp[k], bp[k]), bp[k]));
                }
            }
        }
    };
};

}  // namespace

const AlphaConstRows* AlphaConstRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, AlphaConstRowsWith<AlphaConstAvx512Ops>());
}

}  // namespace vellix2

#else

namespace vellix2 {
const AlphaConstRows* AlphaConstRowsAvx512() {
    return nullptr;
}
}  // namespace vellix2

#endif
