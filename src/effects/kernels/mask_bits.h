// Colour-mask helpers shared by the shadow and bump kernels.
#ifndef VELLIX2_MASK_BITS_H
#define VELLIX2_MASK_BITS_H

#include <cstdint>

namespace vellix2 {

// Number of set bits among all 32 bits of a colour mask (0x7E0 gives 6).
inline int CountMaskBits(std::uint32_t mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

// Position of the lowest set bit of a non-zero mask; -1 for 0.
inline int LowestMaskBit(std::uint32_t mask) {
    if (!mask) return -1;
    int n = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++n;
    }
    return n;
}

}  // namespace vellix2

#endif  // VELLIX2_MASK_BITS_H
