// The alpha-plane vector rows, written once over the vector operations of
// kernels/simd_*.h and instantiated by alpha_plane_kernels_{sse2,avx2,avx512}.cpp.
// Each component is widened to a 16-bit lane and blended as d + ((s - d) * (a >> 1)) >> 7,
// with a signed 16-bit product and an arithmetic shift (|s - d| * 127 stays below
// 32768), then packed back.
//
// Besides the shared operations an instruction set's Ops gives where the weights go,
// which depends on how its unpacking splits a vector:
//   Weights16(a): the kBytes / 2 weights a >> 1 of as many 16-bit pixels, one per lane;
//   Weights32(a, &lo, &hi): the weights of kBytes / 4 32-bit pixels for MixBytes, the
//     fourth byte of each pixel weighted 0;
//   Weights24(a, w): the weights of kBytes 24-bit pixels for three MixBytes, w[2k] and
//     w[2k + 1] for vector k.
// Internal linkage, so every instruction-set file keeps its own copy.
#ifndef VELLIX2_ALPHA_PLANE_VECTOR_ROWS_H
#define VELLIX2_ALPHA_PLANE_VECTOR_ROWS_H

#include <cstdint>

#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/row_any.h"

namespace vellix2 {
namespace {

template <class Ops>
struct AlphaPlaneVector {
    using V = typename Ops::V;

    // d + ((s - d) * w) >> 7 on 16-bit lanes.
    static V Mix(V d, V s, V w) {
        return Ops::Add16(d, Ops::template Srai16<7>(Ops::MulLo16(Ops::Sub16(s, d), w)));
    }

    // Blends kBytes component bytes; w_lo weighs the bytes that UnpackLo8 widens, w_hi
    // those of UnpackHi8.
    static V MixBytes(V d, V s, V w_lo, V w_hi) {
        const V zero = Ops::Zero();
        const V lo = Mix(Ops::UnpackLo8(d, zero), Ops::UnpackLo8(s, zero), w_lo);
        const V hi = Mix(Ops::UnpackHi8(d, zero), Ops::UnpackHi8(s, zero), w_hi);
        return Ops::PackUs16(lo, hi);
    }

    // 16-bit pixels; GreenBits 5 for 5-5-5, 6 for 5-6-5. Each field's change
    // floor((s - d) * w / 128) is added to the destination in place: a field never
    // leaves its range, so no carry crosses into the next. Green is blended where it
    // lies, its difference shifted up so that the high half of the product is the
    // change; 5-5-5 red likewise after an exact halving, and bit 15 of a 5-5-5 result is
    // cleared.
    template <int GreenBits>
    static void Row16(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width) {
        constexpr int kRedShift = 5 + GreenBits;
        const V blue = Ops::Splat16(31);
        const V green = Ops::Splat16(((1u << GreenBits) - 1) << 5);
        const V red = Ops::Splat16(31u << 10);
        for (int x = 0; x < width; x += Ops::kBytes / 2) {
            const V d = Ops::Load(dst + 2 * x);
            const V s = Ops::Load(src + 2 * x);
            const V w = Ops::Weights16(alpha + x);
            const V db = Ops::template Srai16<7>(
                Ops::MulLo16(Ops::Sub16(Ops::And(s, blue), Ops::And(d, blue)), w));
            const V dg = Ops::MulHi16(
                Ops::template Slli16<4>(Ops::Sub16(Ops::And(s, green), Ops::And(d, green))), w);
            V dr;
            if (GreenBits == 6) {
                dr = Ops::template Srai16<7>(Ops::MulLo16(
                    Ops::Sub16(Ops::template Srli16<11>(s), Ops::template Srli16<11>(d)), w));
            } else {
                dr = Ops::MulHi16(
                    Ops::template Srai16<1>(Ops::Sub16(Ops::And(s, red), Ops::And(d, red))), w);
            }
            V out = Ops::Add16(Ops::Add16(d, db), Ops::Add16(Ops::template Slli16<5>(dg),
                                                             Ops::template Slli16<kRedShift>(dr)));
            if (GreenBits == 5) out = Ops::And(out, Ops::Splat16(0x7FFF));
            Ops::Store(dst + 2 * x, out);
        }
    }

    // 32-bit pixels; the fourth byte is weighted 0 and so keeps the destination's.
    static void Row32(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width) {
        for (int x = 0; x < width; x += Ops::kBytes / 4) {
            V w_lo, w_hi;
            Ops::Weights32(alpha + x, &w_lo, &w_hi);
            Ops::Store(dst + 4 * x,
                       MixBytes(Ops::Load(dst + 4 * x), Ops::Load(src + 4 * x), w_lo, w_hi));
        }
    }

    // 24-bit pixels: three vectors of component bytes per step.
    static void Row24(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width) {
        constexpr int kB = Ops::kBytes;
        for (int x = 0; x < width; x += kB) {
            std::uint8_t* d = dst + 3 * x;
            const std::uint8_t* s = src + 3 * x;
            V w[6];
            Ops::Weights24(alpha + x, w);
            const V r0 = MixBytes(Ops::Load(d), Ops::Load(s), w[0], w[1]);
            const V r1 = MixBytes(Ops::Load(d + kB), Ops::Load(s + kB), w[2], w[3]);
            const V r2 = MixBytes(Ops::Load(d + 2 * kB), Ops::Load(s + 2 * kB), w[4], w[5]);
            Ops::Store(d, r0);
            Ops::Store(d + kB, r1);
            Ops::Store(d + 2 * kB, r2);
        }
    }

    // A row of any width: Block over whole steps of kStep pixels, the tail by RowAny.
    template <void (*Block)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int),
              int kStep, int kBpp>
    static void Any(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                    int width) {
        RowAny(kStep, width, Block, RowPlane<std::uint8_t>{dst, kBpp},
               RowPlane<const std::uint8_t>{src, kBpp}, RowPlane<const std::uint8_t>{alpha, 1});
    }

    static const AlphaPlaneRows* Rows() {
        constexpr int kB = Ops::kBytes;
        static const AlphaPlaneRows rows{Any<Row16<5>, kB / 2, 2>, Any<Row16<6>, kB / 2, 2>,
                                         Any<Row24, kB, 3>, Any<Row32, kB / 4, 4>};
        return &rows;
    }
};

template <class Ops>
const AlphaPlaneRows* AlphaPlaneRowsWith() {
    return AlphaPlaneVector<Ops>::Rows();
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_ALPHA_PLANE_VECTOR_ROWS_H
