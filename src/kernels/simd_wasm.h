// WebAssembly SIMD128 vector operations for the kernel row templates, under the names of
// simd_sse2.h, and the family operations of the rows headers (bump, alpha plane, constant
// alpha). Included only by *_wasm.cpp files, which the build gives SIMD128; internal
// linkage, so every file keeps its own copy.
//
// Written in wasm_simd128.h intrinsics: most are one instruction, as in SSE2. Where
// SIMD128 lacks an SSE2 instruction the form here is the cheapest exact one (a 16-bit
// high multiply is two widening multiplies and a shuffle); a row that leans on such an
// operation is better written another way for this set (shadow_kernels_wasm.cpp). The
// rows headers pass lane shift counts as __m128i (emscripten's <emmintrin.h>, where it is
// SIMD128's v128_t).
#ifndef VELLIX2_KERNELS_SIMD_WASM_H
#define VELLIX2_KERNELS_SIMD_WASM_H

#include <emmintrin.h>
#include <wasm_simd128.h>

#include <cstdint>
#include <cstring>

namespace vellix2 {
namespace {

struct WasmOps {
    using V = v128_t;
    using M16 = v128_t;  // compare results: all-ones lanes
    using M32 = v128_t;
    static constexpr int kBytes = 16;

    static V Load(const void* p) { return wasm_v128_load(p); }
    static void Store(void* p, V v) { wasm_v128_store(p, v); }
    static V Zero() { return wasm_i32x4_const(0, 0, 0, 0); }
    static V Splat8(std::uint32_t v) { return wasm_i8x16_splat(static_cast<std::int8_t>(v)); }
    static V Splat16(std::uint32_t v) { return wasm_i16x8_splat(static_cast<std::int16_t>(v)); }
    static V Splat32(std::uint32_t v) { return wasm_i32x4_splat(static_cast<std::int32_t>(v)); }
    static V And(V a, V b) { return wasm_v128_and(a, b); }
    static V Or(V a, V b) { return wasm_v128_or(a, b); }
    static V Xor(V a, V b) { return wasm_v128_xor(a, b); }
    static V AndNot(V a, V b) { return wasm_v128_andnot(b, a); }  // ~a & b
    // Bytes of a and b interleaved, as widened lanes a | b << 8: the rows interleave with a
    // zero vector to widen, which then folds to one extend (engines run a two-vector
    // byte shuffle as several instructions).
    static V UnpackLo8(V a, V b) {
        return Or(wasm_u16x8_extend_low_u8x16(a), wasm_i16x8_shl(wasm_u16x8_extend_low_u8x16(b), 8));
    }
    static V UnpackHi8(V a, V b) {
        return Or(wasm_u16x8_extend_high_u8x16(a),
                  wasm_i16x8_shl(wasm_u16x8_extend_high_u8x16(b), 8));
    }
    static V PackUs16(V a, V b) { return wasm_u8x16_narrow_i16x8(a, b); }
    // The high halves of the 32-bit products, shifted down and packed (engines give a
    // two-vector shuffle of the odd halves no single instruction).
    static V MulHiU16(V a, V b) {
        return wasm_u16x8_narrow_i32x4(wasm_u32x4_shr(wasm_u32x4_extmul_low_u16x8(a, b), 16),
                                       wasm_u32x4_shr(wasm_u32x4_extmul_high_u16x8(a, b), 16));
    }
    static V AddSat8(V a, V b) { return wasm_i8x16_add_sat(a, b); }  // signed, saturating
    static V MulLo16(V a, V b) { return wasm_i16x8_mul(a, b); }
    // Signed: the even lanes' products and the odd lanes' from two dot products with the
    // other lanes of a cleared (one instruction each, where widening multiplies are two),
    // their high halves put back in place.
    static V MulHi16(V a, V b) {
        const V even = wasm_i32x4_const(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
        const V pe = wasm_i32x4_dot_i16x8(And(a, even), b);
        const V po = wasm_i32x4_dot_i16x8(AndNot(even, a), b);
        return Or(wasm_u32x4_shr(pe, 16), AndNot(even, po));
    }
    static V Add16(V a, V b) { return wasm_i16x8_add(a, b); }
    static V Sub16(V a, V b) { return wasm_i16x8_sub(a, b); }
    // Shifts by the count in the low 64 bits of n; 16 (32) and more clear every lane, as
    // SSE2's do (SIMD128 takes the count modulo the lane width): the lanes are masked by
    // a vector that depends on the count alone, so it leaves the loop.
    // Left shifts multiply by 2^count: the factor leaves the loop, the shift's count would
    // have to stay in it.
    static V Sll16(V a, __m128i n) {
        const std::uint64_t c = wasm_u64x2_extract_lane(n, 0);
        return wasm_i16x8_mul(a, wasm_i16x8_splat(static_cast<std::int16_t>(c < 16 ? 1u << c : 0)));
    }
    static V Srl16(V a, __m128i n) {
        return And(wasm_u16x8_shr(a, CountBits(n, 15)), wasm_i16x8_splat(Below(n, 16) ? -1 : 0));
    }
    static V Sll32(V a, __m128i n) {
        const std::uint64_t c = wasm_u64x2_extract_lane(n, 0);
        return wasm_i32x4_mul(a, wasm_i32x4_splat(static_cast<std::int32_t>(c < 32 ? 1u << c : 0)));
    }
    static V Srl32(V a, __m128i n) {
        return And(wasm_u32x4_shr(a, CountBits(n, 31)), wasm_i32x4_splat(Below(n, 32) ? -1 : 0));
    }
    template <int N>
    static V Srli16(V a) {
        return wasm_u16x8_shr(a, N);
    }
    template <int N>
    static V Srai16(V a) {
        return wasm_i16x8_shr(a, N);
    }
    template <int N>
    static V Slli16(V a) {
        return wasm_i16x8_shl(a, N);
    }
    template <int N>
    static V Slli32(V a) {
        return wasm_i32x4_shl(a, N);
    }
    template <int N>
    static V Srli32(V a) {
        return wasm_u32x4_shr(a, N);
    }
    static V Add32(V a, V b) { return wasm_i32x4_add(a, b); }
    static V Madd16(V a, V b) { return wasm_i32x4_dot_i16x8(a, b); }
    static V Min32(V a, V b) { return wasm_i32x4_min(a, b); }  // signed
    static V Iota32() { return wasm_i32x4_make(0, 1, 2, 3); }  // lane k holds k
    static int ReduceMin32(V v) {
        v = Min32(v, wasm_i32x4_shuffle(v, v, 2, 3, 0, 1));
        v = Min32(v, wasm_i32x4_shuffle(v, v, 1, 0, 3, 2));
        return wasm_i32x4_extract_lane(v, 0);
    }
    static M16 CmpEq16(V a, V b) { return wasm_i16x8_eq(a, b); }
    static M32 CmpEq32(V a, V b) { return wasm_i32x4_eq(a, b); }
    static M16 MaskAll16(bool on) { return wasm_i16x8_splat(on ? -1 : 0); }
    static M16 MaskAnd16(M16 a, M16 b) { return And(a, b); }
    // a where the mask is set, else b.
    static V Select16(M16 m, V a, V b) { return wasm_v128_bitselect(a, b, m); }
    static V Select32(M32 m, V a, V b) { return wasm_v128_bitselect(a, b, m); }

    // A shift count (its low bits, `bits`) read where it is used. Clang 14 hoists a
    // loop-invariant count's splat out of the loop, and its code generator then no longer
    // sees a splat and shifts lane by lane; the empty asm keeps the count in the loop, so
    // the shift is one instruction.
    static std::uint32_t CountBits(__m128i n, std::uint32_t bits) {
        std::uint32_t c = static_cast<std::uint32_t>(wasm_u64x2_extract_lane(n, 0)) & bits;
        __asm__ volatile("" : "+r"(c));
        return c;
    }
    static bool Below(__m128i n, std::uint64_t limit) {
        return wasm_u64x2_extract_lane(n, 0) < limit;
    }

    // Lanes shifted by a count known only when the row runs (0 to 15): left by a multiply,
    // right with the count kept in the loop as CountBits does.
    static V Shl16(V a, int n) {
        return wasm_i16x8_mul(a, wasm_i16x8_splat(static_cast<std::int16_t>(1u << n)));
    }
    static V Shr16(V a, int n) {
        std::uint32_t c = static_cast<std::uint32_t>(n);
        __asm__ volatile("" : "+r"(c));
        return wasm_u16x8_shr(a, c);
    }

    // v as it is. Clang 14 merges a widen or a byte spread with the masks and shifts that
    // follow into shuffles that take a zero vector's lanes, which engines run as several
    // instructions each; the empty asm keeps the one-instruction form.
    static V Kept(V v) {
        __asm__("" : "+r"(v));
        return v;
    }

    // Bytes 0-7 (8-15) widened to 16-bit lanes.
    static V WidenLo8(V a) { return wasm_u16x8_extend_low_u8x16(a); }
    static V WidenHi8(V a) { return wasm_u16x8_extend_high_u8x16(a); }

    using Count = __m128i;  // a shift count for Sll16 and the others
    static Count ShiftCount(int n) { return _mm_cvtsi32_si128(n); }

    // ---- Bump (bump_vector_rows.h).
    static constexpr int kSpread32 = 4;
    static constexpr bool kSpread24Bytes = false;  // 24-bit offsets in 16-bit lanes
    // Eight 16-bit lanes w0..w7 spread to 24, each three times, over three vectors:
    // w0 w0 w0 w1 w1 w1 w2 w2 | w2 w3 w3 w3 w4 w4 w4 w5 | w5 w5 w6 w6 w6 w7 w7 w7.
    static void SpreadThree16(V w, V* out) {
        out[0] = wasm_i16x8_shuffle(w, w, 0, 0, 0, 1, 1, 1, 2, 2);
        out[1] = wasm_i16x8_shuffle(w, w, 2, 3, 3, 3, 4, 4, 4, 5);
        out[2] = wasm_i16x8_shuffle(w, w, 5, 5, 6, 6, 6, 7, 7, 7);
    }
    static void WidenBytes(const std::uint8_t* map, V* lo, V* hi) {
        const V m = Load(map);
        *lo = Kept(WidenLo8(m));
        *hi = Kept(WidenHi8(m));
    }
    static V NarrowSigned(V lo, V hi) { return wasm_i8x16_narrow_i16x8(lo, hi); }
    static V Spread16(const std::int8_t* t) {  // each of 8 bytes twice
        const V tv = wasm_v128_load64_zero(t);
        return Kept(wasm_i8x16_shuffle(tv, tv, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7));
    }
    static void Spread32(const std::int8_t* t, V* out) {  // each of 16 bytes four times
        const V tv = Load(t);
        out[0] = wasm_i8x16_shuffle(tv, tv, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
        out[1] = wasm_i8x16_shuffle(tv, tv, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
        out[2] = wasm_i8x16_shuffle(tv, tv, 8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11);
        out[3] = wasm_i8x16_shuffle(tv, tv, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15,
                                    15, 15);
        for (int k = 0; k < 4; ++k) out[k] = Kept(out[k]);
    }

    // ---- Alpha plane (alpha_plane_vector_rows.h): the weights, alpha >> 1, widened first.
    static V HalfWeights(V bytes, bool high) {
        return wasm_u16x8_shr(Kept(high ? WidenHi8(bytes) : WidenLo8(bytes)), 1);
    }
    static V Weights16(const std::uint8_t* a) {
        return HalfWeights(wasm_v128_load64_zero(a), false);
    }
    // Four pixels' weights on their three colour lanes, 0 on the fourth: one-vector
    // shuffles and a mask (a shuffle that also takes lanes of a zero vector costs engines
    // several instructions).
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        const V w = HalfWeights(wasm_v128_load32_zero(a), false);
        const V colour = wasm_i16x8_const(-1, -1, -1, 0, -1, -1, -1, 0);
        *lo = And(wasm_i16x8_shuffle(w, w, 0, 0, 0, 0, 1, 1, 1, 1), colour);
        *hi = And(wasm_i16x8_shuffle(w, w, 2, 2, 2, 2, 3, 3, 3, 3), colour);
    }
    // Weights of 48 consecutive component bytes (16 pixels), each pixel's three times.
    static void Weights24(const std::uint8_t* a, V w[6]) {
        const V x = Load(a);
        const V lo = HalfWeights(x, false), hi = HalfWeights(x, true);
        w[0] = wasm_i16x8_shuffle(lo, lo, 0, 0, 0, 1, 1, 1, 2, 2);
        w[1] = wasm_i16x8_shuffle(lo, lo, 2, 3, 3, 3, 4, 4, 4, 5);
        w[2] = wasm_i16x8_shuffle(lo, lo, 5, 5, 6, 6, 6, 7, 7, 7);
        w[3] = wasm_i16x8_shuffle(hi, hi, 0, 0, 0, 1, 1, 1, 2, 2);
        w[4] = wasm_i16x8_shuffle(hi, hi, 2, 3, 3, 3, 4, 4, 4, 5);
        w[5] = wasm_i16x8_shuffle(hi, hi, 5, 5, 6, 6, 6, 7, 7, 7);
    }

    // ---- Constant alpha (alpha_const_vector_rows.h).
    static constexpr int kVecBytes = kBytes;
    static constexpr bool kMaskedTail = false;
    static constexpr bool kMulAddBytes = false;  // no unsigned-by-signed byte multiply-add
    static V LoadLane(const std::uint8_t* p) { return Load(p); }
    static V LoadLanes15(const std::uint8_t* p) { return Load(p); }
    static void StoreLanes15(std::uint8_t* p, V v) { Store(p, v); }
    static V Splat64(std::uint64_t v) { return wasm_i64x2_splat(static_cast<std::int64_t>(v)); }
    static V CmpEq8(V a, V b) { return wasm_i8x16_eq(a, b); }
    // The vector moved N bytes towards byte 0 (ByteShr) or away from it, zeros shifted in.
    template <int N>
    static V ByteShr(V a) {
#define VX_R_(i) ((i) + N < 16 ? (i) + N : 16)
        return wasm_i8x16_shuffle(a, Zero(), VX_R_(0), VX_R_(1), VX_R_(2), VX_R_(3), VX_R_(4),
                                  VX_R_(5), VX_R_(6), VX_R_(7), VX_R_(8), VX_R_(9), VX_R_(10),
                                  VX_R_(11), VX_R_(12), VX_R_(13), VX_R_(14), VX_R_(15));
#undef VX_R_
    }
    template <int N>
    static V ByteShl(V a) {
#define VX_L_(i) ((i) >= N ? (i) - N : 16)
        return wasm_i8x16_shuffle(a, Zero(), VX_L_(0), VX_L_(1), VX_L_(2), VX_L_(3), VX_L_(4),
                                  VX_L_(5), VX_L_(6), VX_L_(7), VX_L_(8), VX_L_(9), VX_L_(10),
                                  VX_L_(11), VX_L_(12), VX_L_(13), VX_L_(14), VX_L_(15));
#undef VX_L_
    }
    static V Select(V mask, V a, V b) { return wasm_v128_bitselect(a, b, mask); }
    static V SelectKeyed32(V s, V key, V a, V b) {
        return Select(wasm_i32x4_eq(And(s, Splat32(0x00FFFFFF)), key), a, b);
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
            return PackUs16(Lanes(WidenLo8(s), WidenLo8(b)), Lanes(WidenHi8(s), WidenHi8(b)));
        }

    private:
        V Lanes(V s, V b) const { return Add16(b, Srai16<7>(MulLo16(Sub16(s, b), m_weight))); }
        V m_weight;
    };
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_WASM_H
