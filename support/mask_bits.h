// Colour-mask arithmetic for host code (the tests' models, the tool's read-back): the
// library keeps its own copy inside, as it depends on nothing outside src/.
#ifndef VELLIX2_SUPPORT_MASK_BITS_H
#define VELLIX2_SUPPORT_MASK_BITS_H

#include <cstdint>

namespace vxsurf {

// Number of set bits of a colour mask (0x7E0 gives 6).
inline int CountMaskBits(std::uint32_t mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

// Position of the lowest set bit; -1 for 0.
inline int LowestMaskBit(std::uint32_t mask) {
    if (!mask) return -1;
    int n = 0;
    for (; !(mask & 1u); mask >>= 1) ++n;
    return n;
}

// The field of `pixel` under `mask` as 0 to 255: wider fields keep their top 8 bits,
// narrower ones repeat their bits (5 bits abcde give abcdeabc). 0 for an empty mask.
inline int WidenField(std::uint32_t pixel, std::uint32_t mask) {
    const int width = CountMaskBits(mask);
    if (!width) return 0;
    const std::uint32_t v = (pixel & mask) >> LowestMaskBit(mask);
    if (width >= 8) return static_cast<int>(v >> (width - 8));
    int out = 0, have = 0;
    for (; have < 8; have += width) out = (out << width) | static_cast<int>(v);
    return out >> (have - 8);
}

}  // namespace vxsurf

#endif  // VELLIX2_SUPPORT_MASK_BITS_H
