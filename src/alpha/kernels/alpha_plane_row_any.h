// The ragged tail of a vector alpha-plane row, solved once for every instruction set.
#ifndef VELLIX2_ALPHA_PLANE_ROW_ANY_H
#define VELLIX2_ALPHA_PLANE_ROW_ANY_H

#include <cstdint>

#include "alpha/kernels/alpha_plane_kernels.h"

namespace vellix2 {

// Largest block a vector row kernel may work in, in pixels.
constexpr int kAlphaPlaneMaxBlock = 64;

// Runs `block`, which handles any multiple of `step` pixels (step a power of two, at most
// kAlphaPlaneMaxBlock), over the row's whole blocks, then the remaining pixels through
// copies on the stack, so nothing after the row's last pixel is read or written.
void AlphaPlaneRowAny(AlphaPlaneRowFn block, int step, int bytes_per_pixel, std::uint8_t* dst,
                      const std::uint8_t* src, const std::uint8_t* alpha, int width);

}  // namespace vellix2

#endif  // VELLIX2_ALPHA_PLANE_ROW_ANY_H
