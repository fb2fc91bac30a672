// AVX-512 (F, BW) vector operations for the kernel row templates (simd_*.h give the same
// names for each instruction set); compare results are mask registers. Included only by
// *_avx512.cpp files; internal linkage, so every file keeps its own copy.
#ifndef VELLIX2_KERNELS_SIMD_AVX512_H
#define VELLIX2_KERNELS_SIMD_AVX512_H

#include <immintrin.h>

#include "kernels/avx512_gcc_warnings.h"

#include <cstddef>
#include <cstdint>

#include "kernels/isa.h"
#include "kernels/shuffle_controls.h"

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

    // ---- What the families need beyond the shared operations (docs/kernels.md).
    using Count = __m128i;  // a shift count for Sll16 and the others
    static Count ShiftCount(int n) { return _mm_cvtsi32_si128(n); }

    // Constant alpha (see simd_sse2.h). Masked loads and stores: the first `bytes` bytes
    // at p (none when bytes <= 0, a whole vector from 64), zeros after them; masked-off
    // bytes are not read, so they may lie past a row's end.
    static constexpr bool kMaskedTail = true;
    static constexpr bool kMulAddBytes = true;
    static __mmask64 FirstBytes(std::ptrdiff_t bytes) {
        return bytes >= 64 ? ~__mmask64{0} : bytes <= 0 ? 0 : (__mmask64{1} << bytes) - 1;
    }
    static V LoadPartial(const std::uint8_t* p, std::ptrdiff_t bytes) {
        return _mm512_maskz_loadu_epi8(FirstBytes(bytes), p);
    }
    static void StorePartial(std::uint8_t* p, V v, std::ptrdiff_t bytes) {
        _mm512_mask_storeu_epi8(p, FirstBytes(bytes), v);
    }
    static V Splat64(std::uint64_t v) { return _mm512_set1_epi64(static_cast<long long>(v)); }
    // Bitwise mask ? a : b in one instruction.
    static V Select(V mask, V a, V b) { return _mm512_ternarylogic_epi64(mask, a, b, 0xCA); }
    // The key test straight into a mask (a key above 24 bits matches no pixel).
    static V SelectKeyed32(V s, V key, V a, V b) {
        const __mmask16 keyed = _mm512_cmpeq_epi32_mask(And(s, Splat32(0x00FFFFFF)), key);
        return _mm512_mask_mov_epi32(b, keyed, a);
    }
    static V MulAddU8S8(V u, V s) { return _mm512_maddubs_epi16(u, s); }

    // Alpha plane (see simd_sse2.h): 32, 16 and 64 pixels per step.
    static V HalveBytes(V a) {  // a >> 1 per byte
        return _mm512_and_si512(_mm512_srli_epi16(a, 1), _mm512_set1_epi8(0x7F));
    }
    static V Weights16(const std::uint8_t* a) {
        return _mm512_srli_epi16(
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a))), 1);
    }
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        alignas(64) static constexpr Weights32Controls<4> kControls{};
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const V w = HalveBytes(_mm512_broadcast_i32x4(x));
        *lo = _mm512_shuffle_epi8(w, Load(kControls.b[0]));
        *hi = _mm512_shuffle_epi8(w, Load(kControls.b[1]));
    }
    // 192 component bytes in three vectors, twelve 16-byte chunks; chunk c holds bytes
    // 16c..16c+15, byte j belongs to pixel j / 3. The pixels of a chunk lie within the
    // four alpha dwords from the one holding pixel 16c / 3, so vector k first moves, for
    // each of its lanes, those dwords into the lane (dwords[k]; past the last dword the
    // index stays at 15, never used), then spreads them over 16-bit lanes: control
    // [2k + h] for unpacklo (h 0) or unpackhi (h 1).
    struct Weights24Controls {
        alignas(64) signed char b[6][64];
        alignas(64) int dwords[3][16];
        constexpr Weights24Controls() : b(), dwords() {
            for (int k = 0; k < 3; ++k)
                for (int lane = 0; lane < 4; ++lane) {
                    const int chunk = 4 * k + lane;
                    const int first = 16 * chunk / 3 / 4 * 4;  // first pixel of the window
                    for (int i = 0; i < 4; ++i) {
                        const int dword = first / 4 + i;
                        dwords[k][lane * 4 + i] = dword < 16 ? dword : 15;
                    }
                    for (int h = 0; h < 2; ++h)
                        for (int i = 0; i < 8; ++i) {
                            const int pixel = (16 * chunk + 8 * h + i) / 3;
                            b[2 * k + h][lane * 16 + 2 * i] = static_cast<signed char>(pixel - first);
                            b[2 * k + h][lane * 16 + 2 * i + 1] = -128;
                        }
                }
        }
    };
    static void Weights24(const std::uint8_t* a, V w[6]) {
        alignas(64) static constexpr Weights24Controls kControls{};
        const V all = HalveBytes(Load(a));
        VELLIX2_UNROLL(3)  // -O2 leaves it rolled, and w in memory
        for (int k = 0; k < 3; ++k) {
            const V wk = _mm512_permutexvar_epi32(Load(kControls.dwords[k]), all);
            w[2 * k] = _mm512_shuffle_epi8(wk, Load(kControls.b[2 * k]));
            w[2 * k + 1] = _mm512_shuffle_epi8(wk, Load(kControls.b[2 * k + 1]));
        }
    }

    // Bump (see simd_sse2.h). 64 pixels of 24 bits are 192 bytes, three registers. Each
    // 16-byte lane of them needs at most six neighbouring offsets: a dword permute brings
    // the four dwords that hold them into the lane, a byte shuffle spreads each over its
    // pixel's three bytes.
    static constexpr int kSpread32 = 1;
    static constexpr bool kSpread24Bytes = true;
    struct Spread24Controls {
        alignas(64) std::int32_t dwords[3][16];
        alignas(64) std::int8_t bytes[3][64];
        constexpr Spread24Controls() : dwords(), bytes() {
            for (int r = 0; r < 3; ++r) {
                for (int lane = 0; lane < 4; ++lane) {
                    const int first = 16 * (4 * r + lane);  // first byte of the lane
                    const int from = first / 3 / 4;         // dword holding its first pixel
                    for (int d = 0; d < 4; ++d)
                        dwords[r][4 * lane + d] = from + d < 16 ? from + d : 15;
                    for (int j = 0; j < 16; ++j)
                        bytes[r][16 * lane + j] =
                            static_cast<std::int8_t>((first + j) / 3 - 4 * from);
                }
            }
        }
    };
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
        alignas(64) static constexpr Spread24Controls kSpread24{};
        const V all = Load(t);
        VELLIX2_UNROLL(3)  // keeps the controls in registers at -O2
        for (int r = 0; r < 3; ++r)
            out[r] = _mm512_shuffle_epi8(_mm512_permutexvar_epi32(Load(kSpread24.dwords[r]), all),
                                         Load(kSpread24.bytes[r]));
    }
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SIMD_AVX512_H
