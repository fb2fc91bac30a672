// Plain shadow rows, the 16-bit table, the image passes and the vector dispatch.
#include "effects/kernels/shadow_kernels.h"

#include <cstring>

#include "effects/kernels/mask_bits.h"
#include "kernels/dispatch.h"
#include "kernels/row_any.h"

namespace vellix2 {

// With a factor up to 256 the unsigned product is at most 255 * 256 = 65280, so the shift leaves a
// value that fits the byte. Factor 128 takes 200 to 25600 >> 8 = 100.
void ShadowRowBytesPlain(std::uint8_t* row, std::size_t count, int factor) {
    const unsigned f = static_cast<unsigned>(factor);
    for (std::size_t i = 0; i < count; ++i) row[i] = static_cast<std::uint8_t>((row[i] * f) >> 8);
}

bool GetShadow16Layout(std::uint32_t r_mask, std::uint32_t g_mask, std::uint32_t b_mask,
                       Shadow16Layout* layout) {
    // Only the positions matter from here on: red and blue get the same scale, so swapping their
    // masks gives the same layout.
    const std::uint32_t high = r_mask > b_mask ? r_mask : b_mask;
    const std::uint32_t low = r_mask > b_mask ? b_mask : r_mask;
    const int wh = CountMaskBits(high), wm = CountMaskBits(g_mask), wl = CountMaskBits(low);
    // The widths are tested before the shifts below: a mask with all 32 bits set would otherwise
    // shift by 32, which is undefined.
    if (wh < 1 || wh > 6 || wm < 1 || wm > 6 || wl < 1 || wl > 6 || wh + wm + wl > 16) return false;
    // Packed from bit 0 upward, low field first, without gaps.
    if (low != (1u << wl) - 1u || g_mask != ((1u << wm) - 1u) << wl ||
        high != ((1u << wh) - 1u) << (wl + wm))
        return false;
    // Written only on success; masks 0xF800, 0x7E0 and 0x1F give 5, 6 and 5.
    layout->high_bits = wh;
    layout->mid_bits = wm;
    layout->low_bits = wl;
    return true;
}

void BuildShadowScale(int scale[64], double factor) {
    // A factor outside [0, 1] never comes from a strength of 0 to 99; clamping keeps the
    // conversion to int defined for any input.
    if (!(factor >= 0.0)) factor = 0.0;
    // The negated test above also turns a NaN into 0, which factor < 0.0 would let through.
    if (factor > 1.0) factor = 1.0;
    // With the factor at most 1, scale[k] <= k, so a scaled value still fits the field it came
    // from and can be ORed into place without a mask.
    for (int k = 0; k < 64; ++k) scale[k] = static_cast<int>(k * factor);
}

void BuildShadowTable16(std::uint16_t* table, double factor, int high_bits, int mid_bits,
                        int low_bits) {
    // Bad widths leave the table as it was. The limit of 6 bits keeps each counter below 64, the
    // length of the scale list.
    if (high_bits < 1 || high_bits > 6 || mid_bits < 1 || mid_bits > 6 || low_bits < 1 ||
        low_bits > 6 || high_bits + mid_bits + low_bits > 16)
        return;
    int scale[64];
    BuildShadowScale(scale, factor);
    const int low_n = 1 << low_bits, mid_n = 1 << mid_bits, high_n = 1 << high_bits;
    const int mid_shift = low_bits, high_shift = low_bits + mid_bits;
    // Three counters, low fastest; each wraps at its field's size, so bits of the
    // index above the fields play no part.
    int low = 0, mid = 0, high = 0;
    // Both parts are kept already shifted. They start at 0 because scale[0] is 0 for every factor.
    unsigned mid_part = 0, high_part = 0;
    for (unsigned v = 0; v < 65536u; ++v) {
        table[v] =
            static_cast<std::uint16_t>(static_cast<unsigned>(scale[low]) | mid_part | high_part);
        // In 5-6-5, v = 32 wraps low and moves mid to 1; v = 2048 wraps mid as well and moves high
        // to 1.
        if (++low == low_n) {
            low = 0;
            if (++mid == mid_n) {
                mid = 0;
                // With 15 bits of fields, high wraps at v = 32768 and the upper half of the table
                // repeats the lower.
                if (++high == high_n) high = 0;
                high_part = static_cast<unsigned>(scale[high]) << high_shift;
            }
            mid_part = static_cast<unsigned>(scale[mid]) << mid_shift;
        }
    }
}

// A pixel can hold any 16-bit value, so the table needs all 65536 entries.
void ShadowRow16Table(std::uint8_t* row, std::size_t count, const std::uint16_t* table) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t p;
        std::memcpy(&p, row + 2 * i, 2);
        p = table[p];
        std::memcpy(row + 2 * i, &p, 2);
    }
}

bool PrepareShadow16Arith(double factor, const Shadow16Layout& layout, Shadow16Arith* arith) {
    // The narrower fields use only the start of the same scale list, so checking the widest covers
    // all three: k up to 63 for 5-6-5, up to 31 for 5-5-5.
    int widest = layout.high_bits;
    if (layout.mid_bits > widest) widest = layout.mid_bits;
    if (layout.low_bits > widest) widest = layout.low_bits;
    if (widest < 1 || widest > 6) return false;
    int scale[64];
    BuildShadowScale(scale, factor);
    // The smallest multiplier that reaches every scale[k]; then check it stays below
    // scale[k] + 1 everywhere. Double rounding of k * factor can make the list
    // unreachable by any multiplier (and factor 1 needs 65536): the table serves then.
    const int n = 1 << widest;
    std::uint32_t mul = 0;
    // Starts at 1 because k is the divisor below; k = 0 gives 0 with any multiplier.
    for (int k = 1; k < n; ++k) {
        // scale[k] * 65536 / k rounded up. At factor 0.5, k = 2 needs 32768 and k = 3 only 21846,
        // so the maximum settles at 32768.
        const std::uint32_t need =
            (static_cast<std::uint32_t>(scale[k]) * 65536u + static_cast<std::uint32_t>(k) - 1u) /
            static_cast<std::uint32_t>(k);
        if (need > mul) mul = need;
    }
    if (mul > 65535u) return false;
    for (int k = 0; k < n; ++k)
        if (static_cast<int>((static_cast<std::uint32_t>(k) * mul) >> 16) != scale[k]) return false;
    // *arith is filled only after every k has passed, so a false return leaves it unchanged.
    arith->mul = static_cast<std::uint16_t>(mul);
    arith->layout = layout;
    return true;
}

void ShadowRow16ArithPlain(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    const unsigned mul = arith.mul;
    const int wl = arith.layout.low_bits, wm = arith.layout.mid_bits, wh = arith.layout.high_bits;
    const unsigned low_mask = (1u << wl) - 1u, mid_mask = (1u << wm) - 1u,
                   high_mask = (1u << wh) - 1u;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t p;
        std::memcpy(&p, row + 2 * i, 2);
        const unsigned low = ((p & low_mask) * mul) >> 16;
        const unsigned mid = (((p >> wl) & mid_mask) * mul) >> 16;
        const unsigned high = (((p >> (wl + wm)) & high_mask) * mul) >> 16;
        // Bits above the fields are dropped, as in the table. In 5-6-5 with mul 32768, 0xFFFF
        // gives fields 15, 31 and 15, packed as 0x7BEF.
        p = static_cast<std::uint16_t>(low | mid << wl | high << (wl + wm));
        std::memcpy(row + 2 * i, &p, 2);
    }
}

const ShadowRows* ShadowRowsPlain() {
    static const ShadowRows rows{ShadowRowBytesPlain, 1, ShadowRow16ArithPlain, 1};
    return &rows;
}

const ShadowRows& ChooseShadowRows() {
    // Dereferenced without a test, so the getters must yield at least one table; ShadowRowsPlain
    // never returns null.
    return *ChooseTier(ShadowRowsGetters);
}

void ShadowPass8(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height, int left,
                 int top) {
    // XOR keeps the parity of the sum without forming it. Left 3 and top 4 clear pixels 0, 2, 4 in
    // row 0 and 1, 3, 5 in row 1.
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = first + j * pitch;
        // x + y odd: start on the first pixel when left + top + j is odd.
        for (int i = ((left ^ top ^ j) & 1) ? 0 : 1; i < width; i += 2) row[i] = 0;
    }
}

void ShadowPassBytes(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height,
                     int bytes_per_pixel, int strength, const ShadowRows* vector) {
    const int factor = ShadowFactor(strength);
    if (factor == 256) return;  // every byte stays as it is
    // Counts bytes, so a fourth byte per pixel is scaled like the others; padding between width
    // and pitch is not touched.
    const int count = width * bytes_per_pixel;
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = first + j * pitch;
        if (!vector) {
            ShadowRowBytesPlain(row, static_cast<std::size_t>(count), factor);
            continue;
        }
        // Every byte is a "pixel" of the bytes row.
        RowAny(
            static_cast<int>(vector->bytes_step), count,
            [&](std::uint8_t* r, int n) { vector->bytes(r, static_cast<std::size_t>(n), factor); },
            RowPlane<std::uint8_t>{row, 1});
    }
}

void ShadowPass16Table(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height,
                       const std::uint16_t* table) {
    // No layout is passed: the field widths are already built into the table.
    for (int j = 0; j < height; ++j)
        ShadowRow16Table(first + j * pitch, static_cast<std::size_t>(width), table);
}

void ShadowPass16Arith(std::uint8_t* first, std::ptrdiff_t pitch, int width, int height,
                       const Shadow16Arith& arith, const ShadowRows* vector) {
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = first + j * pitch;
        if (!vector) {
            ShadowRow16ArithPlain(row, static_cast<std::size_t>(width), arith);
            continue;
        }
        // Width, step and n count pixels here, while r is a byte pointer; the 2 in RowPlane is the
        // pixel size in bytes.
        RowAny(
            static_cast<int>(vector->row16_step), width,
            [&](std::uint8_t* r, int n) { vector->row16(r, static_cast<std::size_t>(n), arith); },
            RowPlane<std::uint8_t>{row, 2});
    }
}

}  // namespace vellix2
