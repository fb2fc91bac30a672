// Helpers shared by the constant-alpha kernel builds; not part of the kernel interface.
#ifndef VELLIX2_ALPHA_CONST_KERNELS_INTERNAL_H
#define VELLIX2_ALPHA_CONST_KERNELS_INTERNAL_H

#include <cstdint>
#include <cstring>

#include "alpha/kernels/alpha_const_kernels.h"

namespace vellix2 {

inline int ClampAlpha(int alpha) {
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}
// The vector family's weight: alpha / 2, 0..127.
inline int VectorWeight(int alpha) {
    return ClampAlpha(alpha) / 2;
}
// Division by 128 rounding toward minus infinity (an arithmetic shift by 7).
inline int FloorDiv128(int x) {
    return x >= 0 ? x / 128 : -((127 - x) / 128);
}

inline unsigned Load16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}
inline void Store16(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
// The low 24 bits of a pixel, bytes in memory order.
inline std::uint32_t Load24(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

}  // namespace vellix2

#endif  // VELLIX2_ALPHA_CONST_KERNELS_INTERNAL_H
