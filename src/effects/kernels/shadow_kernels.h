// Shadow passes: darken a plain-memory image in place. Rows of one family share a
// signature; the vector rows handle whole steps only and the image passes run them
// through RowAny (kernels/row_any.h), which solves each row's ragged tail.
#ifndef VELLIX2_SHADOW_KERNELS_H
#define VELLIX2_SHADOW_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

// ---- Direct colour, 24 and 32 bits: every byte b becomes (b * factor) >> 8.

// The 8.8 factor for a strength of 0 to 99: 256 at 0, 128 at 50, 2 at 99.
inline int ShadowFactor(int strength) {
    return ((100 - strength) * 256) / 100;
}

// factor 0 to 256; `count` bytes.
void ShadowRowBytesPlain(std::uint8_t* row, std::size_t count, int factor);

// ---- 16 bits: three colour fields packed from bit 0 upward, low field first.

struct Shadow16Layout {
    int high_bits;
    int mid_bits;
    int low_bits;
};

// The field widths of a 16-bit format: red is the high field when its mask is the
// larger of red and blue, green is always the middle one. False unless every field
// is 1 to 6 bits wide and the three are packed from bit 0 without gaps, which is
// what the 64-entry scale list and the 16-bit table can represent. Not the alpha blits'
// two-layout rule (alpha_layout16.h): the shadow scales fields of any width 1 to 6, so
// it reads the widths from the masks rather than naming 5-5-5 and 5-6-5.
bool GetShadow16Layout(std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                       Shadow16Layout* layout);

// scale[k] = trunc(k * factor), k = 0 to 63.
void BuildShadowScale(int scale[64], double factor);

// table[v] = v with each field k replaced by scale[k]; bits above the fields are 0.
// Filled in ascending order by three wrapping counters. Widths 1 to 6, sum <= 16.
void BuildShadowTable16(std::uint16_t* table, double factor, int high_bits, int mid_bits,
                        int low_bits);

// Every 16-bit pixel p becomes table[p]. `row` need not be 2-byte aligned.
void ShadowRow16Table(std::uint8_t* row, std::size_t count, const std::uint16_t* table);

// The same darkening as the table, computed: field k becomes (k * mul) >> 16. Valid only
// when PrepareShadow16Arith found a multiplier that equals the scale list for every
// value a field can hold; the vector rows use this form.
struct Shadow16Arith {
    std::uint16_t mul;
    Shadow16Layout layout;
};
bool PrepareShadow16Arith(double factor, const Shadow16Layout& layout, Shadow16Arith* arith);

void ShadowRow16ArithPlain(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith);

// ---- The rows of the vector arithmetic, one table per instruction set, with the
// byte/pixel step each handles: `bytes` takes a multiple of bytes_step bytes, `row16` a
// multiple of row16_step pixels. The plain table holds ShadowRowBytesPlain and
// ShadowRow16ArithPlain (step 1).
struct ShadowRows {
    void (*bytes)(std::uint8_t*, std::size_t, int);
    std::size_t bytes_step;
    void (*row16)(std::uint8_t*, std::size_t, const Shadow16Arith&);
    std::size_t row16_step;
};
VELLIX2_DECLARE_SET_GETTERS(const ShadowRows*, ShadowRows)
// The rows of the best set this process may run, chosen at each call.
const ShadowRows& ChooseShadowRows();

// ---- Image passes: first pixel, pitch in bytes, width and height in pixels (> 0).
// `vector` null runs the plain rows only; otherwise its rows run over every pixel.

// 8 bits: the 50 % stipple. Pixels whose surface coordinates (left + i, top + j) have
// an odd sum become index 0.
void ShadowPass8(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height, int left,
                 int top);
// 24 and 32 bits, strength 0 to 99.
void ShadowPassBytes(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height,
                     int bytes_per_pixel, int strength, const ShadowRows* vector);
// 16 bits through a table built by BuildShadowTable16.
void ShadowPass16Table(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height,
                       const std::uint16_t* table);
// 16 bits by the arithmetic form.
void ShadowPass16Arith(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height,
                       const Shadow16Arith& arith, const ShadowRows* vector);

}  // namespace vellix2

#endif  // VELLIX2_SHADOW_KERNELS_H
