// Plain bump passes, the plain form of the vector arithmetic, and the choice of
// the vector build for this processor.
#include "effects/kernels/bump_kernels.h"

#include <cstring>

#include "effects/kernels/mask_bits.h"
#include "kernels/dispatch.h"

namespace vellix2 {

namespace {

// Lightens or darkens destination pixels in place according to the matching bytes of a bump map.
// The plain direct-colour passes build their offsets once per call and clamp each component, while
// BumpPass8 replaces indices through ready-made palette tables. The BumpVectorPass functions
// choose a row set and hand it to BumpVectorPassOf, where RunBumpRows feeds it every row in
// chunks, with either an offset table or the strength alone. The plain rows here use that second
// arithmetic, which rounds differently from the plain passes. Callers must pass rectangles that
// lie inside both buffers.
inline int Clamp(std::int64_t v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

inline std::uint8_t ClampByte(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Copying the bytes avoids any demand on the alignment of p and any aliasing trouble.
inline std::uint16_t Load16(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void Store16(std::uint8_t* p, std::uint16_t v) {
    std::memcpy(p, &v, 2);
}

// The plain 24/32-bit offset ((value − 128) × strength) / 50. Offsets beyond ±512 act
// exactly like ±512 on a byte, so they are held there to keep any strength in range.
void BuildPlainOffsets(int strength, int table[256]) {
    // Strength 100 and value 200 give 72 * 100 / 50 = 144. Division truncates toward zero, so at
    // strength 10 the values 124 to 132 all give 0.
    for (int i = 0; i < 256; ++i) {
        table[i] = Clamp((static_cast<std::int64_t>(i) - 128) * strength / 50, -512, 512);
    }
}

// One offset serves all three components, so their order does not matter. bpp only sets the
// stride: the fourth byte of a 32-bit pixel is kept.
void PlainPassBytes(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                    std::ptrdiff_t map_pitch, int width, int height, int strength, int bpp) {
    int table[256];
    BuildPlainOffsets(strength, table);
    for (int y = 0; y < height; ++y, dst += dst_pitch, map += map_pitch) {
        std::uint8_t* px = dst;
        for (int x = 0; x < width; ++x, px += bpp) {
            const int d = table[map[x]];
            if (d == 0) continue;
            px[0] = ClampByte(px[0] + d);
            px[1] = ClampByte(px[1] + d);
            px[2] = ClampByte(px[2] + d);
        }
    }
}

// One field of the plain 16-bit pass.
struct Field16 {
    std::uint32_t mask;
    int shift;
    std::int64_t max;
    std::int64_t offset[256];

    // Needs a nonzero mask of adjacent bits, since one shift and one maximum describe the field:
    // 0x7E0 gives shift 5 and max 63.
    void Init(std::uint32_t m, int strength) {
        mask = m;
        shift = LowestMaskBit(m);
        max = (std::int64_t{1} << CountMaskBits(m)) - 1;
        for (int i = 0; i < 256; ++i) {
            // Two truncating divisions, one after the other. |step| < 2^32 and
            // |strength| <= 2^31, so the product stays inside 64 bits.
            const std::int64_t step = (static_cast<std::int64_t>(i) - 128) * max / 128;
            // The double truncation shows: for a 5-bit field, value 200 and strength 150, step is
            // 17 and the offset 25, where a single division would give 26.
            offset[i] = step * strength / 100;
        }
    }

    // Clamps before shifting back, so a large offset cannot spill into a neighbouring field. Only
    // this field's bits are returned, and the caller ORs the three together.
    std::uint32_t Apply(std::uint32_t pixel, int value) const {
        std::int64_t x = ((pixel & mask) >> shift) + offset[value];
        if (x < 0) x = 0;
        if (x > max) x = max;
        return static_cast<std::uint32_t>(x) << shift;
    }
};

// clamp(x + 2t, 0, 255): what the bias and the two saturating byte adds amount to.
inline int VectorOp(int x, int t) {
    // t runs from -128 to 127, so -128 takes any byte to 0, but 127 lifts 0 only to 254.
    const int u = x + 2 * t;
    return u < 0 ? 0 : (u > 255 ? 255 : u);
}

// The plain rows, offsets from the table.
template <bool k565>
void PlainRow16(std::uint8_t* dst, const std::uint8_t* map, int n, int, const std::int8_t* t) {
    // The unnamed argument is the strength, unused here, so t must not be null; offsets_by_table
    // in BumpRowsPlain makes RunBumpRows build it.
    for (int x = 0; x < n; ++x) {
        const int p = Load16(dst + 2 * x);
        const int d = t[map[x]];
        // The field is scaled to a byte with zero low bits, then truncated again. Blue 10 is 80:
        // an offset of 3 gives 86 >> 3 = 10, no change, while -1 gives 78 >> 3 = 9.
        const int b = VectorOp((p & 0x1F) << 3, d) >> 3;
        int out;
        if (k565) {
            const int g = VectorOp((p & 0x7E0) >> 3, d) >> 2;
            const int r = VectorOp((p & 0xF800) >> 8, d) >> 3;
            out = (r << 11) | (g << 5) | b;
        } else {
            const int g = VectorOp((p & 0x3E0) >> 2, d) >> 3;
            const int r = VectorOp((p & 0x7C00) >> 7, d) >> 3;
            // Bit 15 of the old pixel is not carried over, so it comes out as 0.
            out = (r << 10) | (g << 5) | b;
        }
        Store16(dst + 2 * x, static_cast<std::uint16_t>(out));
    }
}

// With kBpp 4 the fourth byte is shifted too, unlike in BumpPass32.
template <int kBpp>
void PlainRowBytes(std::uint8_t* dst, const std::uint8_t* map, int n, int, const std::int8_t* t) {
    for (int x = 0; x < n; ++x, dst += kBpp) {
        const int d = t[map[x]];
        for (int c = 0; c < kBpp; ++c) dst[c] = static_cast<std::uint8_t>(VectorOp(dst[c], d));
    }
}

void RunBumpRows(const BumpRows& rows, BumpRow row, int bpp, std::uint8_t* dst,
                 std::ptrdiff_t dst_pitch, const std::uint8_t* map, std::ptrdiff_t map_pitch,
                 int width, int height, int strength) {
    std::int8_t table[256];
    // Strengths beyond ±kBumpArithmeticStrength use the table even for rows that can compute
    // offsets, since the table entries are already clamped to a signed byte.
    const bool by_table = rows.offsets_by_table || strength < -kBumpArithmeticStrength ||
                          strength > kBumpArithmeticStrength;
    if (by_table) BuildBumpVectorOffsets(strength, table);
    for (int y = 0; y < height; ++y, dst += dst_pitch, map += map_pitch) {
        for (int x0 = 0; x0 < width; x0 += kBumpChunk) {
            const int n = width - x0 < kBumpChunk ? width - x0 : kBumpChunk;
            row(dst + static_cast<std::ptrdiff_t>(x0) * bpp, map + x0, n, strength,
                by_table ? table : nullptr);
        }
    }
}

}  // namespace

// Halving pairs the map values: 128 and 129 both give 0, and 127 gives -1 before scaling. Strength
// 100 and value 200 give 100 * 36 / 50 = 72, which VectorOp doubles to 144.
int BumpVectorOffset(int strength, int value) {
    return Clamp(static_cast<std::int64_t>(strength) * (value / 2 - 64) / 50, -128, 127);
}

void BuildBumpVectorOffsets(int strength, std::int8_t t[256]) {
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::int8_t>(BumpVectorOffset(strength, i));
}

void BumpPass8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
               std::ptrdiff_t map_pitch, int width, int height, const std::uint8_t (*rows)[256]) {
    for (int y = 0; y < height; ++y, dst += dst_pitch, map += map_pitch) {
        for (int x = 0; x < width; ++x) {
            const int v = map[x];
            if (v == 128) continue;
            // Bands are 36 values wide: 108 to 143 fall in band 3, and 252 to 255, which would be
            // band 7, are held to the last table.
            const int band = v / 36;
            dst[x] = rows[band < 6 ? band : 6][dst[x]];
        }
    }
}

void BumpPass16(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength, std::uint32_t r_mask,
                std::uint32_t g_mask, std::uint32_t b_mask) {
    if (!r_mask || !g_mask || !b_mask) return;  // refused by the frame; no shift to take
    Field16 f[3];
    f[0].Init(r_mask, strength);
    f[1].Init(g_mask, strength);
    f[2].Init(b_mask, strength);
    for (int y = 0; y < height; ++y, dst += dst_pitch, map += map_pitch) {
        for (int x = 0; x < width; ++x) {
            const int v = map[x];
            // Skipping also keeps bits outside the masks; any other value rewrites the pixel and
            // clears them, even where its offsets are 0.
            if (v == 128) continue;
            const std::uint32_t p = Load16(dst + 2 * x);
            const std::uint32_t out = f[0].Apply(p, v) | f[1].Apply(p, v) | f[2].Apply(p, v);
            Store16(dst + 2 * x, static_cast<std::uint16_t>(out));
        }
    }
}

void BumpPass24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength) {
    PlainPassBytes(dst, dst_pitch, map, map_pitch, width, height, strength, 3);
}

void BumpPass32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength) {
    PlainPassBytes(dst, dst_pitch, map, map_pitch, width, height, strength, 4);
}

// The initialisers follow the member order of BumpRows; the two 16-bit rows share a type, so
// swapping them would still compile.
const BumpRows* BumpRowsPlain() {
    static const BumpRows rows = {true, PlainRow16<false>, PlainRow16<true>, PlainRowBytes<3>,
                                  PlainRowBytes<4>};
    return &rows;
}

// The result is dereferenced untested, so ChooseTier must find a set on every processor.
const BumpRows& ChooseBumpRows() {
    return *ChooseTier(BumpRowsGetters);
}

// Takes the row set as an argument, so a caller can run a particular one. Each layout must pair
// its row with the right pixel size, which RunBumpRows uses to find where a chunk starts.
void BumpVectorPassOf(const BumpRows& rows, BumpLayout layout, std::uint8_t* dst,
                      std::ptrdiff_t dst_pitch, const std::uint8_t* map, std::ptrdiff_t map_pitch,
                      int width, int height, int strength) {
    if (width <= 0) return;
    switch (layout) {
        case BumpLayout::k555:
            return RunBumpRows(rows, rows.row555, 2, dst, dst_pitch, map, map_pitch, width, height,
                               strength);
        case BumpLayout::k565:
            return RunBumpRows(rows, rows.row565, 2, dst, dst_pitch, map, map_pitch, width, height,
                               strength);
        case BumpLayout::k24:
            return RunBumpRows(rows, rows.row24, 3, dst, dst_pitch, map, map_pitch, width, height,
                               strength);
        case BumpLayout::k32:
            return RunBumpRows(rows, rows.row32, 4, dst, dst_pitch, map, map_pitch, width, height,
                               strength);
    }
}

void BumpVectorPass555(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                       std::ptrdiff_t map_pitch, int width, int height, int strength) {
    BumpVectorPassOf(ChooseBumpRows(), BumpLayout::k555, dst, dst_pitch, map, map_pitch, width,
                     height, strength);
}
void BumpVectorPass565(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                       std::ptrdiff_t map_pitch, int width, int height, int strength) {
    BumpVectorPassOf(ChooseBumpRows(), BumpLayout::k565, dst, dst_pitch, map, map_pitch, width,
                     height, strength);
}
void BumpVectorPass24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                      std::ptrdiff_t map_pitch, int width, int height, int strength) {
    BumpVectorPassOf(ChooseBumpRows(), BumpLayout::k24, dst, dst_pitch, map, map_pitch, width,
                     height, strength);
}
void BumpVectorPass32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                      std::ptrdiff_t map_pitch, int width, int height, int strength) {
    BumpVectorPassOf(ChooseBumpRows(), BumpLayout::k32, dst, dst_pitch, map, map_pitch, width,
                     height, strength);
}

}  // namespace vellix2
