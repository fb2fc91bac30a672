// AVX-512 (F, BW) vector operations for the kernel row templates (simd_*.h give the same
// names for each instruction set); compare results are mask registers. Included only by
// *_avx512.cpp files; internal linkage, so every file keeps its own copy.
#ifndef VELLIX2_KERNELS_SIMD_AVX512_H
#define VELLIX2_KERNELS_SIMD_AVX512_H

#include <immintrin.h>

#include "kernels/avx512_gcc_warnings.h"

#include <cstdint>

namespace vellix2 {
namespace {

struct Avx512Ops {
    using V = __m512i;
    using M16 = __mmask32;  // one bit per 16-bit lane
    using M32 = __mmask16;  // one bit per 32-bit lane
    static constexpr int kBytes = 64;

    static V Load(const void* p) { return _mm512_loadu_si512(p); }
    static void Store(void* p, V v) { _mm512_storeu_si512(p, v); }
    static V Zero() { return _mm512_setzero_si512(); }
    static V Splat8(std::uint32_t v) { return _mm512_set1_epi8(static_cast<char>(v)); }
    static V Splat16(std::uint32_t v) { return _mm512_set1_epi16(static_cast<short>(v)); }
    static V Splat32(std::uint32_t v) { return _mm512_set1_epi32(static_cast<int>(v)); }
    static V And(V a, V b) { return _mm512_and_si512(a, b); }
    static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
    static V AndNot(V a, V b) { return _mm512_andnot_si512(a, b); }  // ~a & b
    static V UnpackLo8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm512_unpackhi_epi8(a, b); }
    static V PackUs16(V a, V b) { return _mm512_packus_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
    static V AddSat8(V a, V b) { return _mm512_adds_epi8(a, b); }  // signed, saturating
    static V MulLo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm512_mulhi_epi16(a, b); }  // signed
    static V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
    // A lane shift count for Sll16 and the others: past the lane width every bit goes.
    using Count = __m128i;
    static Count ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
    static V Sll16(V a, __m128i n) { return _mm512_sll_epi16(a, n); }
    static V Srl16(V a, __m128i n) { return _mm512_srl_epi16(a, n); }
    static V Sll32(V a, __m128i n) { return _mm512_sll_epi32(a, n); }
    static V Srl32(V a, __m128i n) { return _mm512_srl_epi32(a, n); }
    template <int N>
    static V Srli16(V a) {
        return _mm512_srli_epi16(a, N);
    }
    template <int N>
    static V Srai16(V a) {
        return _mm512_srai_epi16(a, N);
    }
    template <int N>
    static V Slli16(V a) {
        return _mm512_slli_epi16(a, N);
    }
    template <int N>
    static V Slli32(V a) {
        return _mm512_slli_epi32(a, N);
    }
    template <int N>
    static V Srli32(V a) {
        return _mm512_srli_epi32(a, N);
    }
    static V Add32(V a, V b) { return _mm512_add_epi32(a, b); }
    static V Madd16(V a, V b) { return _mm512_madd_epi16(a, b); }
    static V Min32(V a, V b) { return _mm512_min_epi32(a, b); }  // signed
    static V Iota32() {                                          // lane k holds k
        return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
    static int ReduceMin32(V v) { return _mm512_reduce_min_epi32(v); }
    static M16 CmpEq16(V a, V b) { return _mm512_cmpeq_epi16_mask(a, b); }
    static M32 CmpEq32(V a, V b) { return _mm512_cmpeq_epi32_mask(a, b); }
    static M16 MaskAll16(bool on) { return on ? ~static_cast<M16>(0) : 0; }
    static M16 MaskAnd16(M16 a, M16 b) { return a & b; }
    // a where the mask is set, else b.
    static V Select16(M16 m, V a, V b) { return _mm512_mask_blend_epi16(m, b, a); }
    static V Select32(M32 m, V a, V b) { return _mm512_mask_blend_epi32(m, b, a); }
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_AVX512_H
