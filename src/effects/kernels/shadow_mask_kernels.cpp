#include "effects/kernels/shadow_mask_kernels.h"

#include <cstring>

#include "effects/kernels/mask_bits.h"

namespace vellix2 {

namespace {

template <int kBpp>
inline std::uint32_t LoadPixel(const std::uint8_t* p) {
    if (kBpp == 3) return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    std::uint32_t v = 0;
    std::memcpy(&v, p, kBpp);  // little-endian, as the surfaces are
    return v;
}

template <int kBpp>
inline void StorePixel(std::uint8_t* p, std::uint32_t v) {
    if (kBpp == 3) {
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        return;
    }
    if (kBpp == 2) {
        const std::uint16_t h = static_cast<std::uint16_t>(v);
        std::memcpy(p, &h, 2);
    } else {
        std::memcpy(p, &v, 4);
    }
}

struct ScaledField {
    std::uint32_t mask;
    int shift;
    std::uint32_t Scale(std::uint32_t d, std::uint32_t f) const {
        // c ≤ 2^32 − 1 and f ≤ 256: the product needs 64 bits; c' ≤ c stays in the field.
        const std::uint64_t c = (d & mask) >> shift;
        return static_cast<std::uint32_t>((c * f) >> 8) << shift;
    }
};

template <int kBpp>
void Pass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
          std::ptrdiff_t mask_pitch, int width, int height, const ScaledField* fields,
          std::uint32_t key, std::uint32_t f) {
    const std::uint32_t rgb = fields[0].mask | fields[1].mask | fields[2].mask;
    for (int y = 0; y < height; ++y, dst += dst_pitch, mask += mask_pitch) {
        std::uint8_t* d = dst;
        const std::uint8_t* m = mask;
        for (int x = 0; x < width; ++x, d += kBpp, m += kBpp) {
            if ((LoadPixel<kBpp>(m) & rgb) == key) continue;
            const std::uint32_t v = LoadPixel<kBpp>(d);
            StorePixel<kBpp>(d, fields[0].Scale(v, f) | fields[1].Scale(v, f) |
                                    fields[2].Scale(v, f) | (v & ~rgb));
        }
    }
}

}  // namespace

int ShadowMaskFactor(int strength) {
    if (strength < 0) strength = 0;
    if (strength > 100) strength = 100;
    return ((100 - strength) * 256) / 100;
}

void ShadowMaskPass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                    std::ptrdiff_t mask_pitch, int width, int height, int bpp, std::uint32_t r_mask,
                    std::uint32_t g_mask, std::uint32_t b_mask, std::uint32_t key, int strength) {
    if (!r_mask || !g_mask || !b_mask) return;
    const ScaledField fields[3] = {{r_mask, LowestMaskBit(r_mask)},
                                   {g_mask, LowestMaskBit(g_mask)},
                                   {b_mask, LowestMaskBit(b_mask)}};
    const std::uint32_t f = static_cast<std::uint32_t>(ShadowMaskFactor(strength));
    switch (bpp) {
        case 2:
            Pass<2>(dst, dst_pitch, mask, mask_pitch, width, height, fields, key, f);
            break;
        case 3:
            Pass<3>(dst, dst_pitch, mask, mask_pitch, width, height, fields, key, f);
            break;
        case 4:
            Pass<4>(dst, dst_pitch, mask, mask_pitch, width, height, fields, key, f);
            break;
        default:
            break;
    }
}

}  // namespace vellix2
