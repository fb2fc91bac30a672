/*
 * Turns rows of pixels into one mask byte each by comparing the masked pixel value with a colour
 * key. The pixel size is chosen once per call and becomes a template argument, so the inner loop
 * carries no test of it.
 */
#include "surface/kernels/mask_kernels.h"

#include <cstring>

namespace vellix2 {

namespace {

template <int Bytes>
std::uint32_t Load(const std::uint8_t* p) {
    if constexpr (Bytes == 1) {
        return p[0];
    } else if constexpr (Bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    } else if constexpr (Bytes == 3) {
        // Built from single bytes because a 4-byte load would reach past the last pixel of a row.
        // Bytes 10, 20, 30 (hex) give 0x302010.
        return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    } else {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes>
void MaskRows(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
              std::ptrdiff_t src_pitch, int width, int height, std::uint32_t mask,
              std::uint32_t key, std::uint8_t outside, std::uint8_t inside) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = src;
        for (int x = 0; x < width; ++x, s += Bytes)
            dst[x] = (Load<Bytes>(s) & mask) == key ? outside : inside;
        dst += dst_pitch;
        src += src_pitch;
    }
}

}  // namespace

void MaskFromKey(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, int width, int height, int bytes_per_pixel,
                 std::uint32_t colour_mask, std::uint32_t key, std::uint8_t outside,
                 std::uint8_t inside) {
    switch (bytes_per_pixel) {
        case 1:
            MaskRows<1>(dst, dst_pitch, src, src_pitch, width, height, 0xFFFFFFFFu, key, outside,
                        inside);
            break;
        case 2:
            // A 2-byte load has no bits above 15, so cutting the mask loses nothing. The key
            // itself is not masked: with colour mask 0x7FFF, pixel 0xFC1F becomes 0x7C1F and
            // matches key 0x7C1F, but key 0xFC1F matches no pixel.
            MaskRows<2>(dst, dst_pitch, src, src_pitch, width, height, colour_mask & 0xFFFFu, key,
                        outside, inside);
            break;
        case 3:
            MaskRows<3>(dst, dst_pitch, src, src_pitch, width, height, colour_mask, key, outside,
                        inside);
            break;
        case 4:
            MaskRows<4>(dst, dst_pitch, src, src_pitch, width, height, colour_mask, key, outside,
                        inside);
            break;
        default:
            break;
    }
}

}  // namespace vellix2
