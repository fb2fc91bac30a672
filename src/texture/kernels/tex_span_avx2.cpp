// AVX2 texture spans: eight texel offsets per step from one multiply-add, the texels
// read by plain loads (each reads exactly its texel), with prefetch hints for the texels
// of a later destination row where the rasteriser asks for them (large sources, whose
// turned rows defeat the processor's own prefetching).
#include "texture/kernels/tex_span.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include <cstring>

#include "kernels/simd_avx2.h"
#include "texture/kernels/tex_span_vector_rows.h"

namespace vellix2 {
namespace {

using Lanes = TexLanes<Avx2Ops>;

inline std::int32_t Texel32(const TexSpan& s, std::int32_t offset) {
    std::int32_t t;
    std::memcpy(&t, s.src + offset, 4);
    return t;
}

// The prefetch hints of one step: lanes 0 and 4 of the texel offsets moved `ahead` bytes
// and held inside the texel box, two hints per eight pixels (enough for the source rows
// a turned span crosses; more cost more than they save).
struct Ahead {
    __m256i ahead, lo, hi;
    explicit Ahead(const TexSpan& s)
        : ahead(_mm256_set1_epi32(static_cast<int>(s.ahead))),
          lo(_mm256_set1_epi32(s.box_lo)),
          hi(_mm256_set1_epi32(s.box_hi)) {}
    void Hint(const TexSpan& s, __m256i offsets) const {
        const __m256i p =
            _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(offsets, ahead), lo), hi);
        const char* base = reinterpret_cast<const char*>(s.src);
        _mm_prefetch(base + _mm256_cvtsi256_si32(p), _MM_HINT_T0);
        _mm_prefetch(base + _mm256_extract_epi32(p, 4), _MM_HINT_T0);
    }
};

// Four texels at the offsets in `o`, by plain loads: on the processors measured they
// outrun the gather instruction, which moves one element at a time.
inline __m128i Load4(const TexSpan& s, __m128i o) {
#ifdef VELLIX2_ISA_X64
    const std::uint64_t a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(o));
    const std::uint64_t b = static_cast<std::uint64_t>(_mm_extract_epi64(o, 1));
    __m128i r = _mm_cvtsi32_si128(Texel32(s, static_cast<std::int32_t>(a)));
    r = _mm_insert_epi32(r, Texel32(s, static_cast<std::int32_t>(a >> 32)), 1);
    r = _mm_insert_epi32(r, Texel32(s, static_cast<std::int32_t>(b)), 2);
    return _mm_insert_epi32(r, Texel32(s, static_cast<std::int32_t>(b >> 32)), 3);
#else
    __m128i r = _mm_cvtsi32_si128(Texel32(s, _mm_cvtsi128_si32(o)));
    r = _mm_insert_epi32(r, Texel32(s, _mm_extract_epi32(o, 1)), 1);
    r = _mm_insert_epi32(r, Texel32(s, _mm_extract_epi32(o, 2)), 2);
    return _mm_insert_epi32(r, Texel32(s, _mm_extract_epi32(o, 3)), 3);
#endif
}

// The eight 32-bit texels of the current step, hinting the later rows' texels first.
template <bool kAhead>
inline __m256i Load32(const TexSpan& s, const Lanes& lanes, const Ahead& ahead) {
    const __m256i o = lanes.Offsets();
    if (kAhead) ahead.Hint(s, o);
    return _mm256_setr_m128i(Load4(s, _mm256_castsi256_si128(o)),
                             Load4(s, _mm256_extracti128_si256(o, 1)));
}

inline int Texel16(const TexSpan& s, std::int32_t offset) {
    std::uint16_t t;
    std::memcpy(&t, s.src + offset, 2);
    return t;
}

// Four 16-bit texels at the offsets in `o` into words 4 * half.. of `r`.
template <int kHalf>
inline __m128i Load4x16(const TexSpan& s, __m128i o, __m128i r) {
#ifdef VELLIX2_ISA_X64
    const std::uint64_t a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(o));
    const std::uint64_t b = static_cast<std::uint64_t>(_mm_extract_epi64(o, 1));
    r = _mm_insert_epi16(r, Texel16(s, static_cast<std::int32_t>(a)), 4 * kHalf);
    r = _mm_insert_epi16(r, Texel16(s, static_cast<std::int32_t>(a >> 32)), 4 * kHalf + 1);
    r = _mm_insert_epi16(r, Texel16(s, static_cast<std::int32_t>(b)), 4 * kHalf + 2);
    return _mm_insert_epi16(r, Texel16(s, static_cast<std::int32_t>(b >> 32)), 4 * kHalf + 3);
#else
    r = _mm_insert_epi16(r, Texel16(s, _mm_cvtsi128_si32(o)), 4 * kHalf);
    r = _mm_insert_epi16(r, Texel16(s, _mm_extract_epi32(o, 1)), 4 * kHalf + 1);
    r = _mm_insert_epi16(r, Texel16(s, _mm_extract_epi32(o, 2)), 4 * kHalf + 2);
    return _mm_insert_epi16(r, Texel16(s, _mm_extract_epi32(o, 3)), 4 * kHalf + 3);
#endif
}

// Eight 16-bit texels by plain loads, packed, hinting the later rows' texels first.
template <bool kAhead>
inline __m128i Load16(const TexSpan& s, const Lanes& lanes, const Ahead& ahead) {
    const __m256i o = lanes.Offsets();
    if (kAhead) ahead.Hint(s, o);
    const __m128i r = Load4x16<0>(s, _mm256_castsi256_si128(o), _mm_setzero_si128());
    return Load4x16<1>(s, _mm256_extracti128_si256(o, 1), r);
}

template <bool kAhead>
void Copy32(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    Lanes lanes(s, 4);
    const Ahead ahead(s);
    for (int i = 0; i < count; i += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i),
                            Load32<kAhead>(s, lanes, ahead));
        lanes.Step();
    }
}

template <bool kAhead>
void Key32(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    Lanes lanes(s, 4);
    const Ahead ahead(s);
    const __m256i key = _mm256_set1_epi32(static_cast<int>(s.key));
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i ones = _mm256_set1_epi32(-1);
    for (int i = 0; i < count; i += 8) {
        const __m256i t = _mm256_and_si256(Load32<kAhead>(s, lanes, ahead), colour);
        const __m256i keep = _mm256_xor_si256(_mm256_cmpeq_epi32(t, key), ones);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + 4 * i), keep, t);
        lanes.Step();
    }
}

template <bool kAhead>
void Copy16(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    Lanes lanes(s, 2);
    const Ahead ahead(s);
    for (int i = 0; i < count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), Load16<kAhead>(s, lanes, ahead));
        lanes.Step();
    }
}

template <bool kAhead>
void Key16(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    Lanes lanes(s, 2);
    const Ahead ahead(s);
    const __m128i key = _mm_set1_epi16(static_cast<short>(s.key & 0xFFFFu));
    for (int i = 0; i < count; i += 8) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + 2 * i);
        const __m128i t = Load16<kAhead>(s, lanes, ahead);
        // Skipped pixels are written back with the value they hold.
        _mm_storeu_si128(d, _mm_blendv_epi8(t, _mm_loadu_si128(d), _mm_cmpeq_epi16(t, key)));
        lanes.Step();
    }
}

// The `ahead` hints are chosen once per span.
template <void (*kWith)(std::uint8_t*, const TexSpan&, int),
          void (*kWithout)(std::uint8_t*, const TexSpan&, int)>
void Row(std::uint8_t* dst, const TexSpan& s, int count) {
    if (s.ahead)
        kWith(dst, s, count);
    else
        kWithout(dst, s, count);
}

}  // namespace
}  // namespace vellix2

const vellix2::TexSpanRows* vellix2::TexSpanRowsAvx2() {
    static const TexSpanRows rows = {
        8, Row<Copy16<true>, Copy16<false>>, Row<Copy32<true>, Copy32<false>>,
        Row<Key16<true>, Key16<false>>, Row<Key32<true>, Key32<false>>};
    return IfProcessorHas(SimdTier::kAvx2, &rows);
}
#else
const vellix2::TexSpanRows* vellix2::TexSpanRowsAvx2() {
    return nullptr;
}
#endif  // VELLIX2_ISA_AVX2
