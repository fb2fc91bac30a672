// SSE2 texture spans: four texel offsets per step from one multiply-add (texel column
// and row as a pair of 16-bit lanes against pixel size and pitch), then plain copies.
#include "texture/kernels/tex_span.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <emmintrin.h>

#include <cstring>

namespace vellix2 {
namespace {

struct Lanes {
    __m128i u, v, du, dv, high, weights;
    Lanes(const TexSpan& s, int size) {
        u = _mm_setr_epi32(static_cast<int>(s.u), static_cast<int>(s.u + s.du),
                           static_cast<int>(s.u + 2 * s.du), static_cast<int>(s.u + 3 * s.du));
        v = _mm_setr_epi32(static_cast<int>(s.v), static_cast<int>(s.v + s.dv),
                           static_cast<int>(s.v + 2 * s.dv), static_cast<int>(s.v + 3 * s.dv));
        du = _mm_set1_epi32(static_cast<int>(4 * s.du));
        dv = _mm_set1_epi32(static_cast<int>(4 * s.dv));
        high = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
        const std::uint32_t pitch16 = static_cast<std::uint16_t>(s.src_pitch);
        weights =
            _mm_set1_epi32(static_cast<int>(pitch16 << 16 | static_cast<std::uint32_t>(size)));
    }
    // Byte offsets of the next four texels from texel (0, 0): row * pitch + column * size.
    void Next(std::int32_t* out) {
        const __m128i pair = _mm_or_si128(_mm_and_si128(v, high), _mm_srli_epi32(u, 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(out), _mm_madd_epi16(pair, weights));
        u = _mm_add_epi32(u, du);
        v = _mm_add_epi32(v, dv);
    }
};

// One pixel: the texel at `offset`, kept unless keyed and equal to the key.
template <class T, bool kKeyed>
inline void Put(std::uint8_t* dst, const std::uint8_t* src, std::int32_t offset, T key) {
    T t;
    std::memcpy(&t, src + offset, sizeof(T));
    if (kKeyed) {
        if (sizeof(T) == 4) t = static_cast<T>(t & 0x00FFFFFFu);
        if (t == key) return;
    }
    std::memcpy(dst, &t, sizeof(T));
}

template <class T, bool kKeyed>
void Span(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    Lanes lanes(s, sizeof(T));
    const T key = static_cast<T>(sizeof(T) == 4 ? s.key : (s.key & 0xFFFFu));
    alignas(16) std::int32_t off[4];
    for (int i = 0; i < count; i += 4) {
        lanes.Next(off);
        std::uint8_t* d = dst + i * sizeof(T);
        // Written out: a loop here is left rolled at -O2.
        Put<T, kKeyed>(d, s.src, off[0], key);
        Put<T, kKeyed>(d + sizeof(T), s.src, off[1], key);
        Put<T, kKeyed>(d + 2 * sizeof(T), s.src, off[2], key);
        Put<T, kKeyed>(d + 3 * sizeof(T), s.src, off[3], key);
    }
}

}  // namespace

void TexSpan16_SSE2(std::uint8_t* dst, const TexSpan& s, int count) {
    Span<std::uint16_t, false>(dst, s, count);
}
void TexSpan32_SSE2(std::uint8_t* dst, const TexSpan& s, int count) {
    Span<std::uint32_t, false>(dst, s, count);
}
void TexSpanTrans16_SSE2(std::uint8_t* dst, const TexSpan& s, int count) {
    Span<std::uint16_t, true>(dst, s, count);
}
void TexSpanTrans32_SSE2(std::uint8_t* dst, const TexSpan& s, int count) {
    Span<std::uint32_t, true>(dst, s, count);
}

const TexSpanRows& TexSpanRowsSSE2() {
    static const TexSpanRows rows = {4, TexSpan16_SSE2, TexSpan32_SSE2, TexSpanTrans16_SSE2,
                                     TexSpanTrans32_SSE2};
    return rows;
}

}  // namespace vellix2

#endif  // VELLIX2_TEXTURE_X86
