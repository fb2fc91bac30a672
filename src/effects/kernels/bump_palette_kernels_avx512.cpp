// AVX-512 (F, BW) build of the bump palette table builder: sixteen palette entries per
// step.
#include "effects/kernels/bump_palette_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include <immintrin.h>

#include "kernels/avx512_gcc_warnings.h"

#include "effects/kernels/bump_palette_planes.h"

namespace vellix2 {
namespace {

// Distance of sixteen entries to the target, as (distance << 8) | index.
inline __m512i Keys(const BumpPalettePlanes& planes, int e, __m512i trg, __m512i tb,
                    __m512i index) {
    __m512i rg = _mm512_loadu_si512(planes.rg + 2 * e);
    __m512i b = _mm512_loadu_si512(planes.b0 + 2 * e);
    rg = _mm512_sub_epi16(rg, trg);
    b = _mm512_sub_epi16(b, tb);
    const __m512i d = _mm512_add_epi32(_mm512_madd_epi16(rg, rg), _mm512_madd_epi16(b, b));
    return _mm512_or_si512(_mm512_slli_epi32(d, 8), index);
}

int NearestAvx512(const BumpPalettePlanes& planes, int red, int green, int blue) {
    const __m512i trg = _mm512_set1_epi32((green << 16) | red);
    const __m512i tb = _mm512_set1_epi32(blue);
    const __m512i thirty_two = _mm512_set1_epi32(32);
    __m512i i0 = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i i1 = _mm512_add_epi32(i0, _mm512_set1_epi32(16));
    __m512i best0 = _mm512_set1_epi32(0x7FFFFFFF), best1 = best0;
    for (int e = 0; e < 256; e += 32) {
        best0 = _mm512_min_epi32(best0, Keys(planes, e, trg, tb, i0));
        best1 = _mm512_min_epi32(best1, Keys(planes, e + 16, trg, tb, i1));
        i0 = _mm512_add_epi32(i0, thirty_two);
        i1 = _mm512_add_epi32(i1, thirty_two);
    }
    return _mm512_reduce_min_epi32(_mm512_min_epi32(best0, best1)) & 0xFF;
}

void BuildAvx512(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256]) {
    BumpPalettePlanes planes;
    planes.Fill(entries);
    BuildBumpPaletteRowsWith(entries, step, rows,
                             [&](int r, int g, int b) { return NearestAvx512(planes, r, g, b); });
}

}  // namespace

BumpPaletteRowsBuilder BumpPaletteRowsBuilderAvx512() {
    return BuildAvx512;
}

}  // namespace vellix2

#else

namespace vellix2 {
BumpPaletteRowsBuilder BumpPaletteRowsBuilderAvx512() {
    return nullptr;
}
}  // namespace vellix2

#endif
