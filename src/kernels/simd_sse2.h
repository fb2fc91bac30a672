// SSE2 vector operations for the kernel row templates (simd_*.h give the same names for
// each instruction set). Included only by *_sse2.cpp files; internal linkage,
// so every file keeps the copy compiled for its own instruction set.
#ifndef VELLIX2_KERNELS_SIMD_SSE2_H
#define VELLIX2_KERNELS_SIMD_SSE2_H

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace vellix2 {
namespace {

struct Sse2Ops {
    using V = __m128i;
    using M16 = __m128i;  // compare results: all-ones lanes
    using M32 = __m128i;
    static constexpr int kBytes = 16;

    static V Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void Store(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Splat8(std::uint32_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
    static V Splat16(std::uint32_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static V Splat32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }  // ~a & b
    static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V AddSat8(V a, V b) { return _mm_adds_epi8(a, b); }  // signed, saturating
    static V MulLo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm_mulhi_epi16(a, b); }  // signed
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Sll16(V a, __m128i n) { return _mm_sll_epi16(a, n); }
    static V Srl16(V a, __m128i n) { return _mm_srl_epi16(a, n); }
    static V Sll32(V a, __m128i n) { return _mm_sll_epi32(a, n); }
    static V Srl32(V a, __m128i n) { return _mm_srl_epi32(a, n); }
    template <int N>
    static V Srli16(V a) {
        return _mm_srli_epi16(a, N);
    }
    template <int N>
    static V Srai16(V a) {
        return _mm_srai_epi16(a, N);
    }
    template <int N>
    static V Slli16(V a) {
        return _mm_slli_epi16(a, N);
    }
    template <int N>
    static V Slli32(V a) {
        return _mm_slli_epi32(a, N);
    }
    template <int N>
    static V Srli32(V a) {
        return _mm_srli_epi32(a, N);
    }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Madd16(V a, V b) { return _mm_madd_epi16(a, b); }
    // Signed 32-bit minimum (SSE2 has none of its own).
    static V Min32(V a, V b) {
        const V a_less = _mm_cmplt_epi32(a, b);
        return Or(And(a_less, a), AndNot(a_less, b));
    }
    static V Iota32() { return _mm_setr_epi32(0, 1, 2, 3); }  // lane k holds k
    static int ReduceMin32(V v) {
        v = Min32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
        v = Min32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(v);
    }
    static M16 CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static M32 CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static M16 MaskAll16(bool on) { return _mm_set1_epi16(on ? -1 : 0); }
    static M16 MaskAnd16(M16 a, M16 b) { return And(a, b); }
    // a where the mask is set, else b.
    static V Select16(M16 m, V a, V b) { return Or(And(m, a), AndNot(m, b)); }
    static V Select32(M32 m, V a, V b) { return Or(And(m, a), AndNot(m, b)); }

    // ---- What the families need beyond the shared operations (docs/kernels.md).
    using Count = __m128i;  // a shift count for Sll16 and the others
    static Count ShiftCount(int n) { return _mm_cvtsi32_si128(n); }

    // Constant alpha. Lanes of 16 bytes: LoadLane repeats 16 bytes in every lane,
    // LoadLanes15 / StoreLanes15 put lane k at byte 15 * k (one lane here).
    static constexpr bool kMaskedTail = false;  // no masked loads: byte-wise tail copies
    static constexpr bool kMulAddBytes = false;  // no unsigned-by-signed byte multiply-add
    static V LoadLane(const void* p) { return Load(p); }
    static V LoadLanes15(const void* p) { return Load(p); }
    static void StoreLanes15(void* p, V v) { Store(p, v); }
    static V Splat64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
    static V CmpEq8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    template <int N>
    static V ByteShr(V a) {  // within each lane, toward lower addresses
        return _mm_srli_si128(a, N);
    }
    template <int N>
    static V ByteShl(V a) {  // within each lane, toward higher addresses
        return _mm_slli_si128(a, N);
    }
    // a where the mask's bits are set, else b.
    static V Select(V mask, V a, V b) { return Or(And(mask, a), AndNot(mask, b)); }
    // Per 32-bit pixel: a where the low 24 bits of s equal key, else b.
    static V SelectKeyed32(V s, V key, V a, V b) {
        return Select(_mm_cmpeq_epi32(And(s, Splat32(0x00FFFFFF)), key), a, b);
    }

    // Eight 16-bit lanes w0..w7 spread to 24, each three times, over three vectors:
    // w0 w0 w0 w1 w1 w1 w2 w2 | w2 w3 w3 w3 w4 w4 w4 w5 | w5 w5 w6 w6 w6 w7 w7 w7.
    static void SpreadThree16(V w, V* out) {
        V t = _mm_unpacklo_epi64(w, w);
        t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(1, 0, 0, 0));
        out[0] = _mm_shufflehi_epi16(t, _MM_SHUFFLE(2, 2, 1, 1));
        t = _mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 3, 3, 2));
        out[1] = _mm_shufflehi_epi16(t, _MM_SHUFFLE(1, 0, 0, 0));
        t = _mm_unpackhi_epi64(w, w);
        t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(2, 2, 1, 1));
        out[2] = _mm_shufflehi_epi16(t, _MM_SHUFFLE(3, 3, 3, 2));
    }

    // Alpha plane: the weights a >> 1 of a step's pixels in 16-bit lanes (8 pixels),
    // of 32-bit pixels for unpacklo / unpackhi of their bytes (4 pixels, 0 for the fourth
    // byte) and of 24-bit pixels for the six unpacks of three vectors (16 pixels).
    static V Weights16(const std::uint8_t* a) {
        const V x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
        return _mm_srli_epi16(_mm_unpacklo_epi8(x, _mm_setzero_si128()), 1);
    }
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        int a4;
        std::memcpy(&a4, a, 4);
        const V colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const V w =
            _mm_srli_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a4), _mm_setzero_si128()), 1);
        const V pairs = _mm_unpacklo_epi16(w, w);  // w0 w0 w1 w1 w2 w2 w3 w3
        *lo = _mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), colour_lanes);
        *hi = _mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), colour_lanes);
    }
    static void Weights24(const std::uint8_t* a, V w[6]) {
        const V x = Load(a), zero = _mm_setzero_si128();
        SpreadThree16(_mm_srli_epi16(_mm_unpacklo_epi8(x, zero), 1), w);
        SpreadThree16(_mm_srli_epi16(_mm_unpackhi_epi8(x, zero), 1), w + 3);
    }

    // Bump: kBytes map bytes to two vectors of 16-bit lanes and back (saturating), in
    // map order; offsets spread over 16-bit pixels (both bytes of the lane) and over
    // 4-byte pixels (kSpread32 vectors). 24-bit pixels take their offsets in 16-bit lanes
    // through SpreadThree16 (no byte shuffle).
    static constexpr int kSpread32 = 4;
    static constexpr bool kSpread24Bytes = false;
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

#endif  // VELLIX2_KERNELS_SIMD_SSE2_H
