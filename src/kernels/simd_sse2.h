// SSE2 vector operations for the kernel row templates (simd_*.h give the same names for
// each instruction set). Included only by *_sse2.cpp files; internal linkage,
// so every file keeps the copy compiled for its own instruction set.
#ifndef VELLIX2_KERNELS_SIMD_SSE2_H
#define VELLIX2_KERNELS_SIMD_SSE2_H

#include <emmintrin.h>

#include <cstdint>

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
    // A lane shift count for Sll16 and the others: past the lane width every bit goes.
    using Count = __m128i;
    static Count ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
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
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_SSE2_H
