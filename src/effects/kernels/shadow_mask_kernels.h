// Masked shadow pass over plain memory: every destination pixel under a mask pixel whose
// colour bits differ from the key has each colour field scaled by f / 256; the other
// pixels, and every bit outside the three colour masks, keep their value.
#ifndef VELLIX2_SHADOW_MASK_KERNELS_H
#define VELLIX2_SHADOW_MASK_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

// The scale factor ((100 − strength) × 256) / 100 for a strength held to 0..100.
int ShadowMaskFactor(int strength);

// `bpp` is 2, 3 or 4, for the destination and the mask alike; the three colour masks
// are non-zero (otherwise nothing is done). `strength` is held to 0..100.
using ShadowMaskPassFn = void (*)(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                  const std::uint8_t* mask, std::ptrdiff_t mask_pitch, int width,
                                  int height, int bpp, std::uint32_t r_mask, std::uint32_t g_mask,
                                  std::uint32_t b_mask, std::uint32_t key, int strength);

// The pass over the rows of the best set this process may run, chosen once per call.
void ShadowMaskPass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                    std::ptrdiff_t mask_pitch, int width, int height, int bpp, std::uint32_t r_mask,
                    std::uint32_t g_mask, std::uint32_t b_mask, std::uint32_t key, int strength);
// The plain pass: one pixel at a time; any layout.
void ShadowMaskPassPlain(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                         std::ptrdiff_t mask_pitch, int width, int height, int bpp,
                         std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                         std::uint32_t key, int strength);

// Whether the vector rows take this layout: 2 or 4 bytes per pixel, every field at most
// 8 bits wide (a field value times the factor then fits a 16-bit lane), and at 2 bytes
// every mask inside the low 16 bits.
bool ShadowMaskVectorFits(int bpp, std::uint32_t r_mask, std::uint32_t g_mask,
                          std::uint32_t b_mask);

// The vector rows take a layout that ShadowMaskVectorFits: n pixels of `dst` under n of
// `mask` (n a multiple of the row's step), each field c of a non-key pixel scaled to
// (c × f) >> 8, the bits outside the fields kept.
struct ShadowMaskParams {
    std::uint32_t masks[3];
    int shifts[3];
    std::uint32_t rgb;
    std::uint32_t key;
    bool key_can_match;  // false when a 2-byte mask pixel can never equal the key
    std::uint32_t f;
};
using ShadowMaskRow = void (*)(std::uint8_t* dst, const std::uint8_t* mask, int n,
                               const ShadowMaskParams& p);
struct ShadowMaskRows {
    ShadowMaskRow row16;  // 2-byte pixels
    int step16;
    ShadowMaskRow row32;  // 4-byte pixels
    int step32;
};
// One table per instruction set; the plain one computes a pixel at a time.
VELLIX2_DECLARE_SET_GETTERS(const ShadowMaskRows*, ShadowMaskRows)
// The table of the best set this process may run, chosen at each call.
const ShadowMaskRows& ChooseShadowMaskRows();
// The pass over `rows` (ShadowMaskPass's arguments): a layout the rows do not take runs
// the plain pass.
void ShadowMaskPassOf(const ShadowMaskRows& rows, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                      const std::uint8_t* mask, std::ptrdiff_t mask_pitch, int width, int height,
                      int bpp, std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                      std::uint32_t key, int strength);

}  // namespace vellix2

#endif  // VELLIX2_SHADOW_MASK_KERNELS_H
