// AVX2 build of the bump palette table builder: eight palette entries per step.
#include "effects/kernels/bump_palette_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include <immintrin.h>

#include "effects/kernels/bump_palette_planes.h"

namespace vellix2 {
namespace {

// Distance of eight entries to the target, as (distance << 8) | index.
inline __m256i Keys(const BumpPalettePlanes& planes, int e, __m256i trg, __m256i tb,
                    __m256i index) {
    __m256i rg = _mm256_load_si256(reinterpret_cast<const __m256i*>(planes.rg + 2 * e));
    __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(planes.b0 + 2 * e));
    rg = _mm256_sub_epi16(rg, trg);
    b = _mm256_sub_epi16(b, tb);
    const __m256i d = _mm256_add_epi32(_mm256_madd_epi16(rg, rg), _mm256_madd_epi16(b, b));
    return _mm256_or_si256(_mm256_slli_epi32(d, 8), index);
}

int NearestAvx2(const BumpPalettePlanes& planes, int red, int green, int blue) {
    const __m256i trg = _mm256_set1_epi32((green << 16) | red);
    const __m256i tb = _mm256_set1_epi32(blue);
    const __m256i sixteen = _mm256_set1_epi32(16);
    __m256i i0 = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i i1 = _mm256_setr_epi32(8, 9, 10, 11, 12, 13, 14, 15);
    __m256i best0 = _mm256_set1_epi32(0x7FFFFFFF), best1 = best0;
    for (int e = 0; e < 256; e += 16) {
        best0 = _mm256_min_epi32(best0, Keys(planes, e, trg, tb, i0));
        best1 = _mm256_min_epi32(best1, Keys(planes, e + 8, trg, tb, i1));
        i0 = _mm256_add_epi32(i0, sixteen);
        i1 = _mm256_add_epi32(i1, sixteen);
    }
    best0 = _mm256_min_epi32(best0, best1);
    __m128i m = _mm_min_epi32(_mm256_castsi256_si128(best0), _mm256_extracti128_si256(best0, 1));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(m) & 0xFF;
}

void BuildAvx2(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256]) {
    BumpPalettePlanes planes;
    planes.Fill(entries);
    BuildBumpPaletteRowsWith(entries, step, rows,
                             [&](int r, int g, int b) { return NearestAvx2(planes, r, g, b); });
}

}  // namespace

BumpPaletteRowsBuilder BumpPaletteRowsBuilderAvx2() {
    return BuildAvx2;
}

}  // namespace vellix2

#else

namespace vellix2 {
BumpPaletteRowsBuilder BumpPaletteRowsBuilderAvx2() {
    return nullptr;
}
}  // namespace vellix2

#endif
