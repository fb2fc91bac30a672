// The vector bump rows, written once over the vector operations of kernels/simd_*.h and
// instantiated by bump_kernels_<set>.cpp; internal linkage, so each of those files keeps
// the copy compiled for its own instruction set. The image pass that runs them
// (BumpVectorPassOf, bump_kernels.cpp) cuts each row into chunks; for a chunk the map
// bytes become signed offsets t (the offsets row), then the apply row moves every
// component by 2t. Offsets and apply rows take whole blocks, through RowAny for the
// ragged end.
//
// Besides the shared operations an instruction set's Ops gives how offsets move between
// byte and 16-bit lanes and onto the pixels, which depends on its shuffles:
//   WidenBytes(map, &lo, &hi) and NarrowSigned(lo, hi): kBytes map bytes to two vectors
//     of 16-bit lanes and back, saturating, in map order;
//   Spread16(t): kBytes / 2 offsets, each in both bytes of its 16-bit lane;
//   Spread32(t, out): kSpread32 vectors of 4-byte pixels' offsets, kBytes / 4 a vector;
//   Spread24(t, out): three vectors of 3-byte pixels' offsets for kBytes pixels, where
//     kSpread24Bytes; otherwise SpreadThree16(w, out) spreads eight 16-bit lanes over
//     three vectors, three lanes a pixel, and the 24-bit pixels move in 16-bit lanes.
#ifndef VELLIX2_BUMP_VECTOR_ROWS_H
#define VELLIX2_BUMP_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "effects/kernels/bump_kernels.h"
#include "kernels/isa.h"
#include "kernels/row_any.h"

namespace vellix2 {
namespace {

// The offsets row computes t = saturate8(strength × (map / 2 − 64) / 50) in 16-bit
// lanes (valid up to kBumpArithmeticStrength: strength × 64 fits 16 bits), the division
// by 50 done as a multiply-high by 20972 and a shift by 4, exact for every 16-bit product.
constexpr int kDivide50Magic = 20972;

template <class Ops>
struct BumpVector {
    using V = typename Ops::V;
    static constexpr int kB = Ops::kBytes;

    // clamp(x + 2t, 0, 255) per byte, as the MMX code does it: bias to signed, two
    // saturating adds, bias back.
    static V AddTwiceSaturated(V x, V t) {
        const V bias = Ops::Splat8(0x80);
        x = Ops::Xor(x, bias);
        x = Ops::AddSat8(x, t);
        x = Ops::AddSat8(x, t);
        return Ops::Xor(x, bias);
    }

    static V Offsets(V m16, V strength) {
        const V k = Ops::Sub16(Ops::template Srli16<1>(m16), Ops::Splat16(64));
        const V p = Ops::MulLo16(k, strength);
        const V q = Ops::template Srai16<4>(Ops::MulHi16(p, Ops::Splat16(kDivide50Magic)));
        return Ops::Sub16(q, Ops::template Srai16<15>(p));  // truncate toward zero
    }

    // t[i] from map[i] for |strength| <= kBumpArithmeticStrength; n a multiple of kBytes.
    static void OffsetsRow(std::int8_t* t, const std::uint8_t* map, int n, int strength) {
        const V s = Ops::Splat16(static_cast<std::uint32_t>(strength));
        for (int i = 0; i < n; i += kB) {
            V lo, hi;
            Ops::WidenBytes(map + i, &lo, &hi);
            Ops::Store(t + i, Ops::NarrowSigned(Offsets(lo, s), Offsets(hi, s)));
        }
    }

    static void Apply32(std::uint8_t* dst, const std::int8_t* t, int n) {
        constexpr int kV = Ops::kSpread32;
        for (int i = 0; i < n; i += kV * kB / 4, dst += kV * kB) {
            V tv[kV];
            Ops::Spread32(t + i, tv);
            VELLIX2_UNROLL(4)  // keeps tv in registers at -O2
            for (int k = 0; k < kV; ++k) {
                std::uint8_t* p = dst + kB * k;
                Ops::Store(p, AddTwiceSaturated(Ops::Load(p), tv[k]));
            }
        }
    }

    static void Apply24(std::uint8_t* dst, const std::int8_t* t, int n) {
        if constexpr (Ops::kSpread24Bytes) {
            for (int i = 0; i < n; i += kB, dst += 3 * kB) {
                V tv[3];
                Ops::Spread24(t + i, tv);
                VELLIX2_UNROLL(3)  // keeps tv in registers at -O2
                for (int k = 0; k < 3; ++k) {
                    std::uint8_t* p = dst + kB * k;
                    Ops::Store(p, AddTwiceSaturated(Ops::Load(p), tv[k]));
                }
            }
        } else {
            // Without a byte shuffle the components move in 16-bit lanes: 2t spread over
            // them three a pixel (SpreadThree16), added, and packed back with unsigned
            // saturation, which is clamp(x + 2t, 0, 255) as the saturating adds give it.
            static_assert(kB == 16, "one 16-byte vector of offsets a step");
            const V zero = Ops::Zero();
            for (int i = 0; i < n; i += kB, dst += 3 * kB) {
                const V tv = Ops::Load(t + i);
                const V lo = Ops::template Srai16<8>(Ops::UnpackLo8(tv, tv));  // t0..t7
                const V hi = Ops::template Srai16<8>(Ops::UnpackHi8(tv, tv));  // t8..t15
                V w[6];
                Ops::SpreadThree16(Ops::Add16(lo, lo), w);
                Ops::SpreadThree16(Ops::Add16(hi, hi), w + 3);
                VELLIX2_UNROLL(3)  // keeps w in registers at -O2
                for (int k = 0; k < 3; ++k) {
                    std::uint8_t* p = dst + kB * k;
                    const V px = Ops::Load(p);
                    Ops::Store(p, Ops::PackUs16(Ops::Add16(Ops::UnpackLo8(px, zero), w[2 * k]),
                                                Ops::Add16(Ops::UnpackHi8(px, zero), w[2 * k + 1])));
                }
            }
        }
    }

    // 16 bits: blue and red travel together, each scaled to fill a byte of the lane
    // (blue in the low byte, red in the high byte), green alone in the low byte of
    // another register; the offset sits in both bytes of each lane.
    template <bool k565>
    static void Apply16(std::uint8_t* dst, const std::int8_t* t, int n) {
        const V red = Ops::Splat16(0xF800);
        const V blue8 = Ops::Splat16(0x00F8);
        const V blue = Ops::Splat16(0x001F);
        for (int i = 0; i < n; i += kB / 2, dst += kB) {
            const V px = Ops::Load(dst);
            const V tt = Ops::Spread16(t + i);
            V br, g, out;
            if (k565) {
                br = Ops::Or(Ops::And(px, red), Ops::And(Ops::template Slli16<3>(px), blue8));
                g = Ops::And(Ops::template Srli16<3>(px), Ops::Splat16(0x00FC));
            } else {
                br = Ops::Or(Ops::And(Ops::template Slli16<1>(px), red),
                             Ops::And(Ops::template Slli16<3>(px), blue8));
                g = Ops::And(Ops::template Srli16<2>(px), blue8);
            }
            br = AddTwiceSaturated(br, tt);
            g = AddTwiceSaturated(g, tt);
            if (k565) {
                out = Ops::Or(Ops::And(br, red), Ops::And(Ops::template Srli16<3>(br), blue));
                out = Ops::Or(out, Ops::And(Ops::template Slli16<3>(g), Ops::Splat16(0x07E0)));
            } else {
                out = Ops::Or(Ops::And(Ops::template Srli16<1>(br), Ops::Splat16(0x7C00)),
                              Ops::And(Ops::template Srli16<3>(br), blue));
                out = Ops::Or(out, Ops::And(Ops::template Slli16<2>(g), Ops::Splat16(0x03E0)));
            }
            Ops::Store(dst, out);
        }
    }


    // One row of at most kBumpChunk pixels: its offsets into a buffer on the stack, then
    // the apply row over them, both over whole blocks and their ragged ends by RowAny.
    template <int kBpp, void (*Apply)(std::uint8_t*, const std::int8_t*, int), int kBlock>
    static void Row(std::uint8_t* dst, const std::uint8_t* map, int n, int strength,
                    const std::int8_t* table) {
        alignas(64) std::int8_t t[kBumpChunk];  // t[0..n) written before it is read
        if (table) {
            for (int i = 0; i < n; ++i) t[i] = table[map[i]];
        } else {
            RowAny(
                kB, n,
                [strength](std::int8_t* to, const std::uint8_t* from, int k) {
                    OffsetsRow(to, from, k, strength);
                },
                RowPlane<std::int8_t>{t, 1}, RowPlane<const std::uint8_t>{map, 1});
        }
        RowAny(kBlock, n, Apply, RowPlane<std::uint8_t>{dst, kBpp},
               RowPlane<const std::int8_t>{t, 1});
    }
};

template <class Ops>
const BumpRows* BumpRowsWith() {
    using B = BumpVector<Ops>;
    constexpr int kB = Ops::kBytes;
    static const BumpRows rows = {false, B::template Row<2, B::template Apply16<false>, kB / 2>,
                                  B::template Row<2, B::template Apply16<true>, kB / 2>,
                                  B::template Row<3, B::Apply24, kB>,
                                  B::template Row<4, B::Apply32, Ops::kSpread32 * kB / 4>};
    return &rows;
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_BUMP_VECTOR_ROWS_H
