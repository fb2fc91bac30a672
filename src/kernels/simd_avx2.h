// AVX2 vector operations for the kernel row templates (simd_*.h give the same names for
// each instruction set). Included only by *_avx2.cpp files; internal linkage, so every
// file keeps the copy compiled for its own instruction set.
#ifndef VELLIX2_KERNELS_SIMD_AVX2_H
#define VELLIX2_KERNELS_SIMD_AVX2_H

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "kernels/isa.h"
#include "kernels/shuffle_controls.h"

namespace vellix2 {
namespace {

struct Avx2Ops {
    using V = __m256i;
    using M16 = __m256i;  // compare results: all-ones lanes
    using M32 = __m256i;
    static constexpr int kBytes = 32;

    static V Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static void Store(void* p, V v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Splat8(std::uint32_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
    static V Splat16(std::uint32_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static V Splat32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }  // ~a & b
    // Interleaves inside each 128-bit half, not across the register: the low form takes bytes 0-7
    // and 16-23 of both inputs. With b zero it widens bytes to 16-bit lanes.
    static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    // Also packs by 128-bit halves, so packing the results of UnpackLo8 and UnpackHi8, in that
    // order, puts the bytes back in their places. Inputs count as signed: 300 becomes 255 and -5
    // becomes 0.
    static V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V AddSat8(V a, V b) { return _mm256_adds_epi8(a, b); }  // signed, saturating
    static V MulLo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm256_mulhi_epi16(a, b); }  // signed
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    // One count, from the low 64 bits of n, serves the whole register; 16 or more clears the
    // lanes.
    static V Sll16(V a, __m128i n) { return _mm256_sll_epi16(a, n); }
    static V Srl16(V a, __m128i n) { return _mm256_srl_epi16(a, n); }
    static V Sll32(V a, __m128i n) { return _mm256_sll_epi32(a, n); }
    static V Srl32(V a, __m128i n) { return _mm256_srl_epi32(a, n); }
    template <int N>
    static V Srli16(V a) {
        return _mm256_srli_epi16(a, N);
    }
    template <int N>
    static V Srai16(V a) {
        return _mm256_srai_epi16(a, N);
    }
    template <int N>
    static V Slli16(V a) {
        return _mm256_slli_epi16(a, N);
    }
    template <int N>
    static V Slli32(V a) {
        return _mm256_slli_epi32(a, N);
    }
    template <int N>
    static V Srli32(V a) {
        return _mm256_srli_epi32(a, N);
    }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    // Multiplies signed 16-bit lanes and adds neighbouring products into one 32-bit lane: (2, 3)
    // with (10, 100) gives 320.
    static V Madd16(V a, V b) { return _mm256_madd_epi16(a, b); }
    static V Min32(V a, V b) { return _mm256_min_epi32(a, b); }              // signed
    static V Iota32() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }  // lane k holds k
    static int ReduceMin32(V v) {
        // Folds eight lanes to four, then two, then one: 7 3 9 5 8 2 6 4 becomes 7 2 6 4, then 6 2
        // in the low lanes, then 2 in lane 0.
        __m128i m = _mm_min_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        m = _mm_min_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
        m = _mm_min_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(m);
    }
    static M16 CmpEq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static M32 CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static M16 MaskAll16(bool on) { return _mm256_set1_epi16(on ? -1 : 0); }
    static M16 MaskAnd16(M16 a, M16 b) { return And(a, b); }
    // a where the mask is set, else b.
    static V Select16(M16 m, V a, V b) { return Or(And(m, a), AndNot(m, b)); }
    static V Select32(M32 m, V a, V b) { return Or(And(m, a), AndNot(m, b)); }

    // ---- What the families need beyond the shared operations (docs/kernels.md).
    using Count = __m128i;  // a shift count for Sll16 and the others
    static Count ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
    static __m128i Load128(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

    // Constant alpha (see simd_sse2.h).
    static constexpr bool kMaskedTail = false;
    static constexpr bool kMulAddBytes = true;
    static V LoadLane(const void* p) { return _mm256_broadcastsi128_si256(Load128(p)); }
    static V LoadLanes15(const void* p) {
        const char* c = static_cast<const char*>(p);
        return _mm256_inserti128_si256(_mm256_castsi128_si256(Load128(c)), Load128(c + 15), 1);
    }
    // Lane 0 first: lane 1 then overwrites lane 0's sixteenth byte.
    static void StoreLanes15(void* p, V v) {
        char* c = static_cast<char*>(p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c + 15), _mm256_extracti128_si256(v, 1));
    }
    static V Splat64(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
    static V CmpEq8(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    template <int N>
    static V ByteShr(V a) {
        return _mm256_srli_si256(a, N);
    }
    template <int N>
    static V ByteShl(V a) {
        return _mm256_slli_si256(a, N);
    }
    static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
    static V SelectKeyed32(V s, V key, V a, V b) {
        return Select(_mm256_cmpeq_epi32(And(s, Splat32(0x00FFFFFF)), key), a, b);
    }
    // Unsigned bytes of u times signed bytes of s, adjacent products summed in 16 bits.
    static V MulAddU8S8(V u, V s) { return _mm256_maddubs_epi16(u, s); }

    // Alpha plane (see simd_sse2.h): 16, 8 and 32 pixels per step.
    static V HalveBytes(V a) {  // a >> 1 per byte
        return _mm256_and_si256(_mm256_srli_epi16(a, 1), _mm256_set1_epi8(0x7F));
    }
    static V Weights16(const std::uint8_t* a) {
        return _mm256_srli_epi16(_mm256_cvtepu8_epi16(Load128(a)), 1);
    }
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        alignas(64) static constexpr Weights32Controls<2> kControls{};
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
        const V w = HalveBytes(_mm256_broadcastsi128_si256(x));
        *lo = _mm256_shuffle_epi8(w, Load(kControls.b[0]));
        *hi = _mm256_shuffle_epi8(w, Load(kControls.b[1]));
    }
    // 96 component bytes in three vectors, six 16-byte chunks; chunk c holds bytes
    // 16c..16c+15, byte j belongs to pixel j / 3. Chunks 0-2 take weights from pixels 0-15,
    // chunks 3-5 from pixels 16-31, indexed within their lane. Control [2k + h] serves
    // vector k, unpacklo (h 0) or unpackhi (h 1).
    struct Weights24Controls {
        alignas(32) signed char b[6][32];
        constexpr Weights24Controls() : b() {
            for (int k = 0; k < 3; ++k)
                for (int h = 0; h < 2; ++h)
                    for (int lane = 0; lane < 2; ++lane) {
                        const int chunk = 2 * k + lane;
                        for (int i = 0; i < 8; ++i) {
                            const int pixel = (16 * chunk + 8 * h + i) / 3;
                            const int index = chunk >= 3 ? pixel - 16 : pixel;
                            b[2 * k + h][lane * 16 + 2 * i] = static_cast<signed char>(index);
                            b[2 * k + h][lane * 16 + 2 * i + 1] = -128;
                        }
                    }
        }
    };
    static void Weights24(const std::uint8_t* a, V w[6]) {
        alignas(32) static constexpr Weights24Controls kControls{};
        const V all = HalveBytes(Load(a));
        const V first = _mm256_permute2x128_si256(all, all, 0x00);
        const V last = _mm256_permute2x128_si256(all, all, 0x11);
        w[0] = _mm256_shuffle_epi8(first, Load(kControls.b[0]));
        w[1] = _mm256_shuffle_epi8(first, Load(kControls.b[1]));
        w[2] = _mm256_shuffle_epi8(all, Load(kControls.b[2]));
        w[3] = _mm256_shuffle_epi8(all, Load(kControls.b[3]));
        w[4] = _mm256_shuffle_epi8(last, Load(kControls.b[4]));
        w[5] = _mm256_shuffle_epi8(last, Load(kControls.b[5]));
    }

    // Bump (see simd_sse2.h); 24-bit offsets spread over bytes in registers.
    static constexpr int kSpread32 = 4;
    static constexpr bool kSpread24Bytes = true;
    static V Combine(__m128i lo, __m128i hi) {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    }
    static void WidenBytes(const std::uint8_t* map, V* lo, V* hi) {
        *lo = _mm256_cvtepu8_epi16(Load128(map));
        *hi = _mm256_cvtepu8_epi16(Load128(map + 16));
    }
    // packs works per 128-bit lane: put the four quarters back in order.
    static V NarrowSigned(V lo, V hi) {
        return _mm256_permute4x64_epi64(_mm256_packs_epi16(lo, hi), 0xD8);
    }
    static V Spread16(const std::int8_t* t) {
        const V tt = _mm256_cvtepu8_epi16(Load128(t));
        return _mm256_or_si256(tt, _mm256_slli_epi16(tt, 8));
    }
    static void Spread32(const std::int8_t* t, V* out) {
        const V spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                          4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
        VELLIX2_UNROLL(4)  // keeps out in registers at -O2
        for (int k = 0; k < 4; ++k) {
            long long eight;
            std::memcpy(&eight, t + 8 * k, 8);
            out[k] = _mm256_shuffle_epi8(_mm256_set1_epi64x(eight), spread);
        }
    }
    // 32 pixels are 96 bytes, three registers; each 16-byte lane takes its offsets from
    // one of the two 16-offset halves through one of three spreading patterns.
    static void Spread24(const std::int8_t* t, V* out) {
        const V p01 = _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,  //
                                       5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
        const V p20 =
            _mm256_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,  //
                             0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
        const V p12 =
            _mm256_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10,  //
                             10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
        const __m128i lo = Load128(t);
        const __m128i hi = Load128(t + 16);
        out[0] = _mm256_shuffle_epi8(Combine(lo, lo), p01);
        out[1] = _mm256_shuffle_epi8(Combine(lo, hi), p20);
        out[2] = _mm256_shuffle_epi8(Combine(hi, hi), p12);
    }
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_AVX2_H
