// NEON (Advanced SIMD, AArch64) vector operations for the kernel row templates: the
// operations of simd_sse2.h under the same names and with the same results bit for bit,
// plus what the families take from each set's own shuffles (spreading weights and
// offsets over pixels, byte shifts, keyed selects). Where an SSE2 idiom
// is awkward here the faster NEON form stands in (widening multiplies and narrowing
// shifts, table lookups). Included only by *_neon.cpp files; internal linkage, so every
// file keeps its own copy.
#ifndef VELLIX2_KERNELS_SIMD_NEON_H
#define VELLIX2_KERNELS_SIMD_NEON_H

#include <arm_neon.h>

#include <cstdint>
#include <cstring>

namespace vellix2 {
namespace {

struct NeonOps {
    using V = uint8x16_t;
    using M16 = uint8x16_t;  // compare results: all-ones lanes
    using M32 = uint8x16_t;
    static constexpr int kBytes = 16;

    // A lane-wise shift count, as SSE2's count register means it: a count past the lane
    // width (or negative) shifts every bit out.
    struct Count {
        int16x8_t c16;
        int32x4_t c32;
    };
    static Count ShiftCount(int n) {
        const int n16 = n < 0 || n > 15 ? 16 : n, n32 = n < 0 || n > 31 ? 32 : n;
        return {vdupq_n_s16(static_cast<std::int16_t>(n16)), vdupq_n_s32(n32)};
    }

    static uint16x8_t U16(V v) { return vreinterpretq_u16_u8(v); }
    static int16x8_t S16(V v) { return vreinterpretq_s16_u8(v); }
    static uint32x4_t U32(V v) { return vreinterpretq_u32_u8(v); }
    static int32x4_t S32(V v) { return vreinterpretq_s32_u8(v); }
    static V B(uint16x8_t v) { return vreinterpretq_u8_u16(v); }
    static V B(int16x8_t v) { return vreinterpretq_u8_s16(v); }
    static V B(uint32x4_t v) { return vreinterpretq_u8_u32(v); }
    static V B(int32x4_t v) { return vreinterpretq_u8_s32(v); }
    static V B(int8x16_t v) { return vreinterpretq_u8_s8(v); }
    static V B(uint64x2_t v) { return vreinterpretq_u8_u64(v); }

    static V Load(const void* p) { return vld1q_u8(static_cast<const std::uint8_t*>(p)); }
    static void Store(void* p, V v) { vst1q_u8(static_cast<std::uint8_t*>(p), v); }
    static V Zero() { return vdupq_n_u8(0); }
    static V Splat8(std::uint32_t v) { return vdupq_n_u8(static_cast<std::uint8_t>(v)); }
    static V Splat16(std::uint32_t v) { return B(vdupq_n_u16(static_cast<std::uint16_t>(v))); }
    static V Splat32(std::uint32_t v) { return B(vdupq_n_u32(v)); }
    static V Splat64(std::uint64_t v) { return B(vdupq_n_u64(v)); }
    static V And(V a, V b) { return vandq_u8(a, b); }
    static V Or(V a, V b) { return vorrq_u8(a, b); }
    static V Xor(V a, V b) { return veorq_u8(a, b); }
    static V AndNot(V a, V b) { return vbicq_u8(b, a); }  // ~a & b
    static V UnpackLo8(V a, V b) { return vzip1q_u8(a, b); }
    static V UnpackHi8(V a, V b) { return vzip2q_u8(a, b); }
    static V PackUs16(V a, V b) { return vqmovun_high_s16(vqmovun_s16(S16(a)), S16(b)); }
    static V PackS16(V a, V b) {  // signed saturation
        return B(vqmovn_high_s16(vqmovn_s16(S16(a)), S16(b)));
    }
    static V MulHiU16(V a, V b) {
        const uint32x4_t lo = vmull_u16(vget_low_u16(U16(a)), vget_low_u16(U16(b)));
        const uint32x4_t hi = vmull_high_u16(U16(a), U16(b));
        return B(vuzp2q_u16(vreinterpretq_u16_u32(lo), vreinterpretq_u16_u32(hi)));
    }
    static V AddSat8(V a, V b) {  // signed, saturating
        return B(vqaddq_s8(vreinterpretq_s8_u8(a), vreinterpretq_s8_u8(b)));
    }
    static V MulLo16(V a, V b) { return B(vmulq_u16(U16(a), U16(b))); }
    static V MulHi16(V a, V b) {  // signed
        const int32x4_t lo = vmull_s16(vget_low_s16(S16(a)), vget_low_s16(S16(b)));
        const int32x4_t hi = vmull_high_s16(S16(a), S16(b));
        return B(vuzp2q_s16(vreinterpretq_s16_s32(lo), vreinterpretq_s16_s32(hi)));
    }
    static V Add16(V a, V b) { return B(vaddq_u16(U16(a), U16(b))); }
    static V Sub16(V a, V b) { return B(vsubq_u16(U16(a), U16(b))); }
    static V Sll16(V a, Count n) { return B(vshlq_u16(U16(a), n.c16)); }
    static V Srl16(V a, Count n) { return B(vshlq_u16(U16(a), vnegq_s16(n.c16))); }
    static V Sll32(V a, Count n) { return B(vshlq_u32(U32(a), n.c32)); }
    static V Srl32(V a, Count n) { return B(vshlq_u32(U32(a), vnegq_s32(n.c32))); }
    // Immediate shifts; as in SSE2, a count of the lane width or more shifts every bit out
    // (the arithmetic shift fills with the sign).
    template <int N>
    static V Srli16(V a) {
        if constexpr (N <= 0) return a;
        else if constexpr (N >= 16) return Zero();
        else return B(vshrq_n_u16(U16(a), N));
    }
    template <int N>
    static V Srai16(V a) {
        if constexpr (N <= 0) return a;
        else return B(vshrq_n_s16(S16(a), N >= 16 ? 16 : N));
    }
    template <int N>
    static V Slli16(V a) {
        if constexpr (N >= 16) return Zero();
        else return B(vshlq_n_u16(U16(a), N < 0 ? 0 : N));
    }
    template <int N>
    static V Slli32(V a) {
        if constexpr (N >= 32) return Zero();
        else return B(vshlq_n_u32(U32(a), N < 0 ? 0 : N));
    }
    template <int N>
    static V Srli32(V a) {
        if constexpr (N <= 0) return a;
        else if constexpr (N >= 32) return Zero();
        else return B(vshrq_n_u32(U32(a), N));
    }
    static V Add32(V a, V b) { return B(vaddq_u32(U32(a), U32(b))); }
    // Products of signed 16-bit lanes, adjacent pairs summed into 32-bit lanes (wrapping
    // where both products are -32768 squared, as SSE2 does).
    static V Madd16(V a, V b) {
        const int32x4_t lo = vmull_s16(vget_low_s16(S16(a)), vget_low_s16(S16(b)));
        const int32x4_t hi = vmull_high_s16(S16(a), S16(b));
        return B(vpaddq_s32(lo, hi));
    }
    static V Min32(V a, V b) { return B(vminq_s32(S32(a), S32(b))); }  // signed
    static V Iota32() {
        alignas(16) static constexpr std::int32_t kIota[4] = {0, 1, 2, 3};  // lane k holds k
        return B(vld1q_s32(kIota));
    }
    static int ReduceMin32(V v) { return vminvq_s32(S32(v)); }
    static M16 CmpEq8(V a, V b) { return vceqq_u8(a, b); }
    static M16 CmpEq16(V a, V b) { return B(vceqq_u16(U16(a), U16(b))); }
    static M32 CmpEq32(V a, V b) { return B(vceqq_u32(U32(a), U32(b))); }
    static M16 MaskAll16(bool on) { return vdupq_n_u8(on ? 0xFF : 0); }
    static M16 MaskAnd16(M16 a, M16 b) { return And(a, b); }
    // a where the mask is set, else b: bitwise, so any mask of whole lanes serves.
    static V Select(V m, V a, V b) { return vbslq_u8(m, a, b); }
    static V Select16(M16 m, V a, V b) { return vbslq_u8(m, a, b); }
    static V Select32(M32 m, V a, V b) { return vbslq_u8(m, a, b); }

    // Bytes moved within the vector (SSE2's byte shifts): ByteShr toward lower addresses,
    // ByteShl toward higher, zeros shifted in.
    template <int N>
    static V ByteShr(V a) {
        if constexpr (N <= 0) return a;
        else if constexpr (N >= 16) return Zero();
        else return vextq_u8(a, Zero(), N);
    }
    template <int N>
    static V ByteShl(V a) {
        if constexpr (N <= 0) return a;
        else if constexpr (N >= 16) return Zero();
        else return vextq_u8(Zero(), a, 16 - N);
    }
    // Bytes of a table vector chosen by an index vector; an index of 16 or more gives 0.
    static V Lookup(V table, V index) { return vqtbl1q_u8(table, index); }

    // ---- Constant alpha ----
    static constexpr bool kMaskedTail = false;   // no masked loads: byte-wise tail copies
    static constexpr bool kMulAddBytes = false;  // the byte mixer of 16-bit lanes
    static V LoadLane(const void* p) { return Load(p); }
    static V LoadLanes15(const void* p) { return Load(p); }
    static void StoreLanes15(void* p, V v) { Store(p, v); }
    // Per 32-bit pixel: a where the low 24 bits of s equal key, else b.
    static V SelectKeyed32(V s, V key, V a, V b) {
        return Select(CmpEq32(And(s, Splat32(0x00FFFFFF)), key), a, b);
    }
    // ---- Alpha plane: the weights a >> 1 placed as MixBytes of the rows takes them ----
    // 8 weights, one per 16-bit lane.
    static V Weights16(const std::uint8_t* a) {
        return B(vmovl_u8(vshr_n_u8(vld1_u8(a), 1)));
    }
    // 4 pixels of 32 bits: lo for UnpackLo8 (pixels 0, 1), hi for UnpackHi8 (2, 3); the
    // fourth byte of each pixel weighted 0.
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        std::uint32_t a4;
        std::memcpy(&a4, a, 4);
        const V w = vshrq_n_u8(B(vdupq_n_u32(a4)), 1);
        alignas(16) static constexpr std::uint8_t kLo[16] = {0, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF,
                                                             1, 0xFF, 1, 0xFF, 1, 0xFF, 0xFF, 0xFF};
        alignas(16) static constexpr std::uint8_t kHi[16] = {2, 0xFF, 2, 0xFF, 2, 0xFF, 0xFF, 0xFF,
                                                             3, 0xFF, 3, 0xFF, 3, 0xFF, 0xFF, 0xFF};
        *lo = Lookup(w, vld1q_u8(kLo));
        *hi = Lookup(w, vld1q_u8(kHi));
    }
    // 16 pixels of 24 bits, 48 component bytes in three vectors: w[2k] and w[2k + 1]
    // weigh vector k's UnpackLo8 and UnpackHi8 halves; byte j belongs to pixel j / 3.
    struct Spread3Table {
        alignas(16) std::uint8_t b[6][16];
    };
    static constexpr Spread3Table MakeWeights24Table() {
        Spread3Table t{};
        for (int v = 0; v < 6; ++v)
            for (int i = 0; i < 8; ++i) {
                t.b[v][2 * i] = static_cast<std::uint8_t>((8 * v + i) / 3);
                t.b[v][2 * i + 1] = 0xFF;
            }
        return t;
    }
    static void Weights24(const std::uint8_t* a, V w[6]) {
        static constexpr Spread3Table kTable = MakeWeights24Table();
        const V halves = vshrq_n_u8(Load(a), 1);
        for (int v = 0; v < 6; ++v) w[v] = Lookup(halves, vld1q_u8(kTable.b[v]));
    }

    // ---- Bump: map bytes to 16-bit lanes and back, offsets spread over pixels ----
    static constexpr int kSpread32 = 4;
    static constexpr bool kSpread24Bytes = true;  // byte lookups spread 24-bit offsets
    static void WidenBytes(const std::uint8_t* map, V* lo, V* hi) {
        const V m = Load(map);
        *lo = B(vmovl_u8(vget_low_u8(m)));
        *hi = B(vmovl_high_u8(m));
    }
    static V NarrowSigned(V lo, V hi) { return PackS16(lo, hi); }
    // 8 offsets, each in both bytes of its 16-bit lane.
    static V Spread16(const std::int8_t* t) {
        const uint8x8_t x = vld1_u8(reinterpret_cast<const std::uint8_t*>(t));
        return vcombine_u8(vzip1_u8(x, x), vzip2_u8(x, x));
    }
    // 16 offsets, each over the four bytes of its pixel, in four vectors.
    static void Spread32(const std::int8_t* t, V* out) {
        const V tv = Load(t);
        const V a = vzip1q_u8(tv, tv), b = vzip2q_u8(tv, tv);
        out[0] = B(vzip1q_u16(U16(a), U16(a)));
        out[1] = B(vzip2q_u16(U16(a), U16(a)));
        out[2] = B(vzip1q_u16(U16(b), U16(b)));
        out[3] = B(vzip2q_u16(U16(b), U16(b)));
    }
    // 16 offsets, each over the three bytes of its pixel, in three vectors.
    static constexpr Spread3Table MakeSpread24Table() {
        Spread3Table t{};
        for (int v = 0; v < 3; ++v)
            for (int j = 0; j < 16; ++j) t.b[v][j] = static_cast<std::uint8_t>((16 * v + j) / 3);
        return t;
    }
    static void Spread24(const std::int8_t* t, V* out) {
        static constexpr Spread3Table kTable = MakeSpread24Table();
        const V tv = Load(t);
        for (int v = 0; v < 3; ++v) out[v] = Lookup(tv, vld1q_u8(kTable.b[v]));
    }
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_NEON_H
