// SSE2 build of the bump palette table builder: four palette entries per step.
#include "effects/kernels/bump_palette_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <emmintrin.h>

#include "effects/kernels/bump_palette_planes.h"

namespace vellix2 {
namespace {

inline __m128i Min32(__m128i a, __m128i b) {
    const __m128i a_less = _mm_cmplt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(a_less, a), _mm_andnot_si128(a_less, b));
}

// Distance of four entries to the target, as (distance << 8) | index.
inline __m128i Keys(const BumpPalettePlanes& planes, int e, __m128i trg, __m128i tb,
                    __m128i index) {
    __m128i rg = _mm_load_si128(reinterpret_cast<const __m128i*>(planes.rg + 2 * e));
    __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(planes.b0 + 2 * e));
    rg = _mm_sub_epi16(rg, trg);
    b = _mm_sub_epi16(b, tb);
    const __m128i d = _mm_add_epi32(_mm_madd_epi16(rg, rg), _mm_madd_epi16(b, b));
    return _mm_or_si128(_mm_slli_epi32(d, 8), index);
}

int NearestSse2(const BumpPalettePlanes& planes, int red, int green, int blue) {
    const __m128i trg = _mm_set1_epi32((green << 16) | red);
    const __m128i tb = _mm_set1_epi32(blue);
    const __m128i eight = _mm_set1_epi32(8);
    __m128i i0 = _mm_setr_epi32(0, 1, 2, 3);
    __m128i i1 = _mm_setr_epi32(4, 5, 6, 7);
    __m128i best0 = _mm_set1_epi32(0x7FFFFFFF), best1 = best0;
    for (int e = 0; e < 256; e += 8) {
        best0 = Min32(best0, Keys(planes, e, trg, tb, i0));
        best1 = Min32(best1, Keys(planes, e + 4, trg, tb, i1));
        i0 = _mm_add_epi32(i0, eight);
        i1 = _mm_add_epi32(i1, eight);
    }
    best0 = Min32(best0, best1);
    best0 = Min32(best0, _mm_shuffle_epi32(best0, _MM_SHUFFLE(1, 0, 3, 2)));
    best0 = Min32(best0, _mm_shuffle_epi32(best0, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(best0) & 0xFF;
}

void BuildSse2(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256]) {
    BumpPalettePlanes planes;
    planes.Fill(entries);
    BuildBumpPaletteRowsWith(entries, step, rows,
                             [&](int r, int g, int b) { return NearestSse2(planes, r, g, b); });
}

}  // namespace

BumpPaletteRowsBuilder BumpPaletteRowsBuilderSse2() {
    return BuildSse2;
}

}  // namespace vellix2

#else

namespace vellix2 {
BumpPaletteRowsBuilder BumpPaletteRowsBuilderSse2() {
    return nullptr;
}
}  // namespace vellix2

#endif
