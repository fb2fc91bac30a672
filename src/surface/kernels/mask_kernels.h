// Mask kernel: one byte per source pixel, telling colour-keyed pixels from the rest.
#ifndef VELLIX2_MASK_KERNELS_H
#define VELLIX2_MASK_KERNELS_H

#include <cstddef>
#include <cstdint>

namespace vellix2 {

// Writes, for each pixel of a width × height source of `bytes_per_pixel` bytes (1 to 4),
// `outside` where the pixel matches `key` and `inside` elsewhere. A pixel matches when
// its little-endian value ANDed with `colour_mask` equals the key; 1-byte pixels are
// compared unmasked, so a key above 255 never matches there. Other pixel sizes write
// nothing.
void MaskFromKey(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, int width, int height, int bytes_per_pixel,
                 std::uint32_t colour_mask, std::uint32_t key, std::uint8_t outside,
                 std::uint8_t inside);

}  // namespace vellix2

#endif  // VELLIX2_MASK_KERNELS_H
