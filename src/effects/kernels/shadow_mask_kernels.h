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

// The pass of the best set this process may run, chosen at each call.
void ShadowMaskPass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                    std::ptrdiff_t mask_pitch, int width, int height, int bpp, std::uint32_t r_mask,
                    std::uint32_t g_mask, std::uint32_t b_mask, std::uint32_t key, int strength);
// The plain pass: one pixel at a time; any layout.
void ShadowMaskPassPlain(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                         std::ptrdiff_t mask_pitch, int width, int height, int bpp,
                         std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                         std::uint32_t key, int strength);

// Whether the vector passes take this layout: 2 or 4 bytes per pixel, every field at
// most 8 bits wide, and at 2 bytes every mask inside the low 16 bits. The vector passes
// hand any other layout to the plain one.
bool ShadowMaskVectorFits(int bpp, std::uint32_t r_mask, std::uint32_t g_mask,
                          std::uint32_t b_mask);

// The family's table, one per instruction set; the plain table holds ShadowMaskPassPlain.
struct ShadowMaskRows {
    ShadowMaskPassFn pass;
};
VELLIX2_DECLARE_SET_GETTERS(const ShadowMaskRows*, ShadowMaskRows)
const ShadowMaskRows& ChooseShadowMaskRows();

}  // namespace vellix2

#endif  // VELLIX2_SHADOW_MASK_KERNELS_H
