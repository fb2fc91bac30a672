/*
 * Darkens destination pixels by a strength wherever the mask pixel's colour bits differ from the
 * key. ShadowMaskPass picks a row table and hands it to ShadowMaskPassOf, which tests the layout:
 * one that fits has its parameters worked out once and its rows run through RowAny, any other goes
 * to ShadowMaskPassPlain. The plain pass settles pixel size and product width as template
 * arguments before its loops start. Both routes compute (c × f) >> 8 per field, so they agree on
 * the layouts both can take.
 */
#include "effects/kernels/shadow_mask_kernels.h"

#include <cstring>
#include <initializer_list>

#include "effects/kernels/mask_bits.h"
#include "kernels/dispatch.h"
#include "kernels/row_any.h"

namespace vellix2 {

namespace {

template <int kBpp>
inline std::uint32_t LoadPixel(const std::uint8_t* p) {
    // Read byte by byte so that the last pixel of a buffer is not read past its end; bytes 11 22
    // 33 load as 0x332211.
    if (kBpp == 3) return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    if (kBpp == 2) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Writes exactly kBpp bytes, in the order LoadPixel reads them, so storing an unchanged value
// leaves memory as it was.
template <int kBpp>
inline void StorePixel(std::uint8_t* p, std::uint32_t v) {
    if (kBpp == 3) {
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
    } else if (kBpp == 2) {
        const std::uint16_t h = static_cast<std::uint16_t>(v);
        std::memcpy(p, &h, 2);
    } else {
        std::memcpy(p, &v, 4);
    }
}

// One colour field: c = (d & mask) >> shift becomes (c × f) >> 8 in place. `Wide` holds
// the product in 64 bits for fields whose shifted value reaches past bit 23.
template <class Wide>
struct ScaledField {
    // Must be non-zero: LowestMaskBit gives -1 for 0, and a shift by that is undefined. The passes
    // rule out zero masks before building a field.
    std::uint32_t mask;
    int shift;
    std::uint32_t Scale(std::uint32_t d, std::uint32_t f) const {
        // Mask 0x7E0 with f = 128: a full field is c = 63, 63 × 128 >> 8 = 31, put back as 0x3E0.
        const Wide c = (d & mask) >> shift;
        return static_cast<std::uint32_t>((c * f) >> 8) << shift;  // c' <= c: stays in field
    }
};

// Branch-free, so that a ragged mask costs no mispredictions: a key pixel is stored
// back with its own value.
template <int kBpp, class Wide>
void Pass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
          std::ptrdiff_t mask_pitch, int width, int height, const std::uint32_t* masks,
          std::uint32_t key, std::uint32_t f) {
    const ScaledField<Wide> r{masks[0], LowestMaskBit(masks[0])};
    const ScaledField<Wide> g{masks[1], LowestMaskBit(masks[1])};
    const ScaledField<Wide> b{masks[2], LowestMaskBit(masks[2])};
    // Bits outside this union are copied from the destination and ignored in the mask pixel. A key
    // with such bits set therefore matches nothing, and every pixel is shaded.
    const std::uint32_t rgb = masks[0] | masks[1] | masks[2];
    for (int y = 0; y < height; ++y, dst += dst_pitch, mask += mask_pitch) {
        std::uint8_t* d = dst;
        const std::uint8_t* m = mask;
        for (int x = 0; x < width; ++x, d += kBpp, m += kBpp) {
            const std::uint32_t v = LoadPixel<kBpp>(d);
            const std::uint32_t shaded = r.Scale(v, f) | g.Scale(v, f) | b.Scale(v, f) | (v & ~rgb);
            StorePixel<kBpp>(d, (LoadPixel<kBpp>(m) & rgb) == key ? v : shaded);
        }
    }
}

template <int kBpp>
void PassOfSize(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                std::ptrdiff_t mask_pitch, int width, int height, const std::uint32_t* masks,
                std::uint32_t key, std::uint32_t f) {
    // A mask shifted down is the largest value its field can hold. Below 2^24, times a factor of
    // at most 256, it stays under 2^32; one wider field sends all three to 64-bit products.
    bool narrow = true;
    for (int i = 0; i < 3; ++i)
        narrow = narrow && (masks[i] >> LowestMaskBit(masks[i])) < (1u << 24);
    if (narrow)
        Pass<kBpp, std::uint32_t>(dst, dst_pitch, mask, mask_pitch, width, height, masks, key, f);
    else
        Pass<kBpp, std::uint64_t>(dst, dst_pitch, mask, mask_pitch, width, height, masks, key, f);
}

}  // namespace

int ShadowMaskFactor(int strength) {
    // Held to the range first: a strength above 100 would give a negative factor, which the
    // callers' cast to unsigned would make huge. Strength 30 gives 17920 / 100 = 179.
    if (strength < 0) strength = 0;
    if (strength > 100) strength = 100;
    return ((100 - strength) * 256) / 100;
}

void ShadowMaskPassPlain(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                         std::ptrdiff_t mask_pitch, int width, int height, int bpp,
                         std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                         std::uint32_t key, int strength) {
    if (!r_mask || !g_mask || !b_mask) return;
    const std::uint32_t masks[3] = {r_mask, g_mask, b_mask};
    const std::uint32_t f = static_cast<std::uint32_t>(ShadowMaskFactor(strength));
    // Any other pixel size writes nothing.
    switch (bpp) {
        case 2:
            PassOfSize<2>(dst, dst_pitch, mask, mask_pitch, width, height, masks, key, f);
            break;
        case 3:
            PassOfSize<3>(dst, dst_pitch, mask, mask_pitch, width, height, masks, key, f);
            break;
        case 4:
            PassOfSize<4>(dst, dst_pitch, mask, mask_pitch, width, height, masks, key, f);
            break;
        default:
            break;
    }
}

bool ShadowMaskVectorFits(int bpp, std::uint32_t r_mask, std::uint32_t g_mask,
                          std::uint32_t b_mask) {
    // The row tables have no 3-byte entry, so that size is left to the plain pass.
    if (bpp != 2 && bpp != 4) return false;
    for (std::uint32_t m : {r_mask, g_mask, b_mask}) {
        // This measures the span of the mask, not its set bits: 0x101 has two bits but spans nine,
        // so it is refused. Zero is tested first to keep the shift count valid.
        if (!m || (m >> LowestMaskBit(m)) > 0xFFu) return false;
        if (bpp == 2 && m > 0xFFFFu) return false;
    }
    return true;
}

namespace {

// The plain rows: one pixel at a time, the vector rows' arithmetic. The parameters are
// copied first: the byte stores could alias them.
template <int kBpp>
void PlainRow(std::uint8_t* dst, const std::uint8_t* mask, int n, const ShadowMaskParams& p) {
    // 32-bit products are enough here, as fitting fields give at most 255 × 256.
    const ScaledField<std::uint32_t> r{p.masks[0], p.shifts[0]};
    const ScaledField<std::uint32_t> g{p.masks[1], p.shifts[1]};
    const ScaledField<std::uint32_t> b{p.masks[2], p.shifts[2]};
    const std::uint32_t rgb = p.rgb, f = p.f;
    // A key no mask pixel can equal: one above every value (rgb < 2^32 at 4 bytes).
    const std::uint64_t key = p.key_can_match ? p.key : std::uint64_t{1} << 32;
    for (int x = 0; x < n; ++x, dst += kBpp, mask += kBpp) {
        const std::uint32_t v = LoadPixel<kBpp>(dst);
        const std::uint32_t shaded = r.Scale(v, f) | g.Scale(v, f) | b.Scale(v, f) | (v & ~rgb);
        StorePixel<kBpp>(dst, (LoadPixel<kBpp>(mask) & rgb) == key ? v : shaded);
    }
}

}  // namespace

const ShadowMaskRows* ShadowMaskRowsPlain() {
    static const ShadowMaskRows rows{PlainRow<2>, 1, PlainRow<4>, 1};
    return &rows;
}

const ShadowMaskRows& ChooseShadowMaskRows() {
    return *ChooseTier(ShadowMaskRowsGetters);
}

void ShadowMaskPassOf(const ShadowMaskRows& rows, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                      const std::uint8_t* mask, std::ptrdiff_t mask_pitch, int width, int height,
                      int bpp, std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                      std::uint32_t key, int strength) {
    // A zero mask fails here too and ends in the plain pass, which returns at once; below this
    // point every shift is 0 or more.
    if (!ShadowMaskVectorFits(bpp, r_mask, g_mask, b_mask)) {
        ShadowMaskPassPlain(dst, dst_pitch, mask, mask_pitch, width, height, bpp, r_mask, g_mask,
                            b_mask, key, strength);
        return;
    }
    ShadowMaskParams p;
    p.masks[0] = r_mask;
    p.masks[1] = g_mask;
    p.masks[2] = b_mask;
    for (int i = 0; i < 3; ++i) p.shifts[i] = LowestMaskBit(p.masks[i]);
    p.rgb = r_mask | g_mask | b_mask;
    p.key = key;
    // In a 16-bit lane a wider key would lose its high bits and could match by the rest: 0x1F81F
    // would pass for 0xF81F.
    p.key_can_match = bpp == 4 || key <= 0xFFFFu;
    p.f = static_cast<std::uint32_t>(ShadowMaskFactor(strength));
    const ShadowMaskRow row = bpp == 2 ? rows.row16 : rows.row32;
    const int step = bpp == 2 ? rows.step16 : rows.step32;
    // Takes its planes in the order RowAny is given them below, destination first; p is held by
    // reference and outlives the loop.
    const auto run = [row, &p](std::uint8_t* d, const std::uint8_t* m, int n) { row(d, m, n, p); };
    for (int y = 0; y < height; ++y, dst += dst_pitch, mask += mask_pitch)
        RowAny(step, width, run, RowPlane<std::uint8_t>{dst, bpp},
               RowPlane<const std::uint8_t>{mask, bpp});
}

void ShadowMaskPass(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* mask,
                    std::ptrdiff_t mask_pitch, int width, int height, int bpp, std::uint32_t r_mask,
                    std::uint32_t g_mask, std::uint32_t b_mask, std::uint32_t key, int strength) {
    // The set is chosen before the layout is tested, even when the plain pass ends up doing the
    // work.
    ShadowMaskPassOf(ChooseShadowMaskRows(), dst, dst_pitch, mask, mask_pitch, width, height, bpp,
                     r_mask, g_mask, b_mask, key, strength);
}

}  // namespace vellix2
