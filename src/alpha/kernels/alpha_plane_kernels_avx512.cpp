// AVX-512 (F, BW, VL) alpha-plane rows: 32 16-bit, 16 32-bit or 64 24-bit pixels per
// step (arithmetic in alpha_plane_vector_rows.h).
#include "alpha/kernels/alpha_plane_kernels.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "alpha/kernels/alpha_plane_vector_rows.h"
#include "kernels/simd_avx512.h"

namespace vellix2 {
namespace {

// Byte-shuffle controls (within each 128-bit lane) and dword permutations. -128 in a
// byte control yields a zero byte.
struct Controls {
    alignas(64) signed char b[6][64];
    alignas(64) int dwords[3][16];
};

// 32-bit pixels, sixteen per step, from the sixteen weights repeated in every 128-bit
// lane: [0] unpacklo (pixels 4L, 4L+1 of lane L), [1] unpackhi (pixels 4L+2, 4L+3). The
// fourth byte of each pixel gets weight 0.
constexpr Controls MakeControls32() {
    Controls c{};
    for (int h = 0; h < 2; ++h)
        for (int lane = 0; lane < 4; ++lane)
            for (int i = 0; i < 8; ++i) {
                const int pixel = lane * 4 + h * 2 + i / 4;
                const bool colour = i % 4 != 3;
                c.b[h][lane * 16 + 2 * i] = static_cast<signed char>(colour ? pixel : -128);
                c.b[h][lane * 16 + 2 * i + 1] = -128;
            }
    return c;
}
constexpr Controls kControls32 = MakeControls32();

// 24-bit pixels, 64 per step: 192 component bytes in three vectors, twelve 16-byte
// chunks; chunk c holds bytes 16c..16c+15, and byte j belongs to pixel j / 3. The
// pixels of a chunk lie within the four alpha dwords from the one holding pixel
// 16c / 3, so vector k first moves, for each of its lanes, those dwords into the lane
// (dwords[k]; past the last dword the index stays at 15, never used), then spreads them
// over 16-bit lanes: control [2k + h] for unpacklo (h 0) or unpackhi (h 1).
constexpr Controls MakeControls24() {
    Controls c{};
    for (int k = 0; k < 3; ++k)
        for (int lane = 0; lane < 4; ++lane) {
            const int chunk = 4 * k + lane;
            const int first = 16 * chunk / 3 / 4 * 4;  // first pixel of the lane's window
            for (int i = 0; i < 4; ++i) {
                const int dword = first / 4 + i;
                c.dwords[k][lane * 4 + i] = dword < 16 ? dword : 15;
            }
            for (int h = 0; h < 2; ++h)
                for (int i = 0; i < 8; ++i) {
                    const int pixel = (16 * chunk + 8 * h + i) / 3;
                    c.b[2 * k + h][lane * 16 + 2 * i] = static_cast<signed char>(pixel - first);
                    c.b[2 * k + h][lane * 16 + 2 * i + 1] = -128;
                }
        }
    return c;
}
constexpr Controls kControls24 = MakeControls24();

struct AlphaPlaneAvx512Ops : Avx512Ops {
    static V Control(const Controls& c, int i) { return _mm512_load_si512(c.b[i]); }
    static V Dwords(const Controls& c, int k) { return _mm512_load_si512(c.dwords[k]); }
    // Alpha bytes halved: a >> 1 per byte.
    static V HalveBytes(V a) {
        return _mm512_and_si512(_mm512_srli_epi16(a, 1), _mm512_set1_epi8(0x7F));
    }
    static V Weights16(const std::uint8_t* a) {
        return _mm512_srli_epi16(
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a))), 1);
    }
    static void Weights32(const std::uint8_t* a, V* lo, V* hi) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const V w = HalveBytes(_mm512_broadcast_i32x4(x));
        *lo = _mm512_shuffle_epi8(w, Control(kControls32, 0));
        *hi = _mm512_shuffle_epi8(w, Control(kControls32, 1));
    }
    static void Weights24(const std::uint8_t* a, V w[6]) {
        const V all = HalveBytes(Load(a));
        VELLIX2_UNROLL(3)  // -O2 leaves it rolled, and w in memory
        for (int k = 0; k < 3; ++k) {
            const V wk = _mm512_permutexvar_epi32(Dwords(kControls24, k), all);
            w[2 * k] = _mm512_shuffle_epi8(wk, Control(kControls24, 2 * k));
            w[2 * k + 1] = _mm512_shuffle_epi8(wk, Control(kControls24, 2 * k + 1));
        }
    }
};

}  // namespace
}  // namespace vellix2

const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx512() {
    return IfProcessorHas(SimdTier::kAvx512, AlphaPlaneRowsWith<AlphaPlaneAvx512Ops>());
}
#else
const vellix2::AlphaPlaneRows* vellix2::AlphaPlaneRowsAvx512() {
    return nullptr;
}
#endif
