// The one rule by which the three alpha blits (constant alpha, alpha plane, colour)
// read a 16-bit format. It is the alpha family's own: the bump blit tests for the 0x7E0
// mask alone, and the shadow derives its field widths from the masks' bit counts.
#ifndef VELLIX2_ALPHA_LAYOUT16_H
#define VELLIX2_ALPHA_LAYOUT16_H

#include <cstdint>

namespace vellix2 {

enum class AlphaLayout16 { kNone, k555, k565 };

// 5-5-5 when the three masks OR to 0x7FFF, else 5-6-5 when one of them is 0x07E0; any
// other 16-bit format has no kernel.
inline AlphaLayout16 AlphaLayoutOf16(std::uint32_t r_mask, std::uint32_t g_mask,
                                     std::uint32_t b_mask) {
    if ((r_mask | g_mask | b_mask) == 0x7FFFu) return AlphaLayout16::k555;
    if (r_mask == 0x07E0u || g_mask == 0x07E0u || b_mask == 0x07E0u) return AlphaLayout16::k565;
    return AlphaLayout16::kNone;
}

}  // namespace vellix2

#endif  // VELLIX2_ALPHA_LAYOUT16_H
