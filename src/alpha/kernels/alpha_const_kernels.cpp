// Plain constant-alpha kernels (ordered dither and difference table), the plain
// form of the vector arithmetic, and the choice of the vector table.
#include "alpha/kernels/alpha_const_kernels.h"

#include <cstring>

#include "alpha/kernels/alpha_const_kernels_internal.h"
#include "kernels/dispatch.h"

namespace vellix2 {

// Blends a source rectangle over a second one, one pixel at a time, without vector instructions.
// Template arguments fix the pixel layout and whether a key is tested, and the exported kernels
// only pick an instantiation. The clamped alpha becomes a mask, a table or a weight once per call,
// ahead of the pixel loops. The dither and table templates leave keyed pixels unwritten, while the
// vector templates write every pixel and give keyed ones weight 0. Those vector templates are
// reached through the table from AlphaConstRowsPlain, not by exported names of their own.
const std::uint8_t DitherMatrix4x4[16] = {0, 8, 2, 10, 12, 6, 14, 4, 3, 11, 1, 9, 15, 5, 13, 7};

namespace {

// ---------------------------------------------------------------- ordered dither

template <bool kKeyed>
void Dither8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
             std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
             int width, int height, int alpha, std::uint32_t key) {
    // Level runs 0..15, never 16. Alpha 0..15 gives level 0 and the second image everywhere, 128
    // gives 8 and the source in half of the cells, and 255 gives 15, where the cell holding 15
    // still takes the second byte.
    const int level = ClampAlpha(alpha) / 16;
    bool mask[16];
    // All 16 threshold tests are settled here, so the pixel loop only looks up a bool.
    for (int k = 0; k < 16; ++k) mask[k] = DitherMatrix4x4[k] < level;
    unsigned column = 0;  // runs on from row to row
    for (int j = 0; j < height; ++j) {
        const bool* row_mask = mask + 4 * (j & 3);
        for (int i = 0; i < width; ++i) {
            const std::uint8_t s = src[i];
            // The byte is compared with all 32 bits of the key, so a key above 255 matches
            // nothing. The continue also bypasses the column step below.
            if (kKeyed && s == key) continue;
            dst[i] = row_mask[column] ? s : second[i];
            // With width 5 and no key, row 0 leaves column at 1, so row 1 starts on its second
            // mask cell. The column therefore follows the number of pixels written so far, not i.
            column = (column + 1) & 3;
        }
        dst += dst_pitch;
        src += src_pitch;
        second += second_pitch;
    }
}

// ---------------------------------------------------------------- difference table

// Entry kMaxDelta + d holds (d + 1) * alpha / 256 rounded toward zero, for d from
// -kMaxDelta to kMaxDelta (alpha 0..255). The table is built on every call, so it
// spans only the differences its components can have, and is filled without a
// division: for n = d + 1 >= 0 the entry is n * alpha >> 8 (one running product), and
// below that the negated entry of -n.
template <int kMaxDelta>
struct AlphaDeltaTable {
    // Index kMaxDelta stands for d = 0, so a negative s - b still indexes inside the array as long
    // as s and b both lie in 0..kMaxDelta.
    std::int32_t entry[2 * kMaxDelta + 1];
    explicit AlphaDeltaTable(int alpha) {
        int product = 0;
        // n = 0 fills d = -1 and the last n fills the final entry, d = kMaxDelta. The product is
        // never negative here, so the shift equals the division: with alpha 128, d = 3 stores 4 *
        // 128 >> 8 = 2.
        for (int n = 0; n <= kMaxDelta + 1; ++n, product += alpha)
            entry[kMaxDelta - 1 + n] = product >> 8;
        // Runs second because it reads entries the first loop wrote: d = -n takes the negated
        // entry of d = n - 2. With alpha 100, d = -3 negates 200 >> 8 and gives 0, where shifting
        // -200 directly would give -1.
        for (int n = 2; n <= kMaxDelta; ++n) entry[kMaxDelta - n] = -entry[kMaxDelta - 2 + n];
    }
    // Second component plus the weighted difference, d = s - b.
    int Mix(int s, int b) const { return b + entry[kMaxDelta + s - b]; }
};
// 16-bit fields have at most six bits (5-5-5 red counts bit 15 in), other depths eight.
using FieldDeltaTable = AlphaDeltaTable<63>;
using ByteDeltaTable = AlphaDeltaTable<255>;

// Three fields (low bit position and width) of a 16-bit pixel.
template <int kGreenBits, int kRedShift, int kRedBits>
inline std::uint16_t Mix16(const FieldDeltaTable& t, unsigned s, unsigned b) {
    constexpr unsigned kGreenMask = (1u << kGreenBits) - 1, kRedMask = (1u << kRedBits) - 1;
    // Mix lands between b and s, both included, so the result fits its field and the mask cuts
    // nothing off. At alpha 255, s = 31 over b = 10 gives 31, but s = 10 over b = 31 gives 12,
    // because d + 1 shortens negative differences.
    const unsigned blue = t.Mix(s & 31, b & 31) & 31;
    const unsigned green = t.Mix((s >> 5) & kGreenMask, (b >> 5) & kGreenMask) & kGreenMask;
    const unsigned red = t.Mix((s >> kRedShift) & kRedMask, (b >> kRedShift) & kRedMask) & kRedMask;
    return static_cast<std::uint16_t>(blue | green << 5 | red << kRedShift);
}

// 5-5-5 takes red as bits 10..15 so that bit 15 travels with it.
template <bool kRgb555, bool kKeyed>
void Table16(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
             std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
             int width, int height, int alpha, std::uint32_t key) {
    const FieldDeltaTable t(ClampAlpha(alpha));
    // Bits above the low 16 must go, or a key carrying them could never equal a 16-bit pixel.
    const unsigned key16 = key & 0xFFFF;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const unsigned s = Load16(src + 2 * i);
            // The destination pixel stays as it was, which is the second image's pixel only when
            // the two share memory.
            if (kKeyed && s == key16) continue;
            const unsigned b = Load16(second + 2 * i);
            // In 5-5-5 the top bit weighs 32 in the red field: at alpha 128, field 63 over 0 gives
            // 64 * 128 >> 8 = 32, which is bit 15 alone.
            Store16(dst + 2 * i, kRgb555 ? Mix16<5, 10, 6>(t, s, b) : Mix16<6, 11, 5>(t, s, b));
        }
        dst += dst_pitch;
        src += src_pitch;
        second += second_pitch;
    }
}

// 24 bits (kBytes 3) and 32 bits (kBytes 4, fourth byte kept).
template <int kBytes, bool kKeyed>
void TableBytes(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                int width, int height, int alpha, std::uint32_t key) {
    // Costs 511 entries per call, however small the rectangle is.
    const ByteDeltaTable t(ClampAlpha(alpha));
    for (int j = 0; j < height; ++j) {
        const std::uint8_t* s = src;
        const std::uint8_t* b = second;
        std::uint8_t* d = dst;
        for (int i = 0; i < width; ++i, s += kBytes, b += kBytes, d += kBytes) {
            // The key is not masked, so one with anything in its top byte matches no pixel. With
            // kBytes 4 the source's fourth byte plays no part in the match.
            if (kKeyed && Load24(s) == key) continue;
            const std::uint8_t c0 = static_cast<std::uint8_t>(t.Mix(s[0], b[0]));
            const std::uint8_t c1 = static_cast<std::uint8_t>(t.Mix(s[1], b[1]));
            const std::uint8_t c2 = static_cast<std::uint8_t>(t.Mix(s[2], b[2]));
            // Only three bytes are stored for either kBytes; writing d[3] would break the rule
            // that 32-bit pixels keep their fourth byte.
            d[0] = c0;
            d[1] = c1;
            d[2] = c2;
        }
        dst += dst_pitch;
        src += src_pitch;
        second += second_pitch;
    }
}

// ------------------------------------------------- the plain form of the vector arithmetic

// One component under the vector arithmetic: b + floor((s - b) * m / 128).
inline int MixVector(int s, int b, int m) {
    // Flooring treats the two directions differently: with m = 127, s = 200 over b = 100 gives
    // 199, while s = 100 over b = 200 gives exactly 100. The result stays between b and s, so
    // callers need no clamp, and m = 0 returns b unchanged.
    return b + FloorDiv128((s - b) * m);
}

template <bool kRgb555>
inline std::uint16_t MixVector16(unsigned s, unsigned b, int m) {
    constexpr int kGreenMask = kRgb555 ? 31 : 63, kRedShift = kRgb555 ? 10 : 11;
    const int blue = MixVector(s & 31, b & 31, m);
    const int green = MixVector((s >> 5) & kGreenMask, (b >> 5) & kGreenMask, m);
    // Red is cut to five bits in both layouts, so in 5-5-5 bit 15 comes out 0 even at weight 0: a
    // second pixel 0xFFFF is written as 0x7FFF.
    const int red = MixVector((s >> kRedShift) & 31, (b >> kRedShift) & 31, m);
    return static_cast<std::uint16_t>(blue | green << 5 | red << kRedShift);
}

template <bool kRgb555, bool kKeyed>
void Vector16(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
              std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
              int width, int height, int alpha, std::uint32_t key) {
    // Halving makes neighbouring alphas equal: 0 and 1 both give weight 0, 254 and 255 both give
    // 127.
    const int m = VectorWeight(alpha);
    const unsigned key16 = key & 0xFFFF;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const unsigned s = Load16(src + 2 * i);
            // Weight 0 replaces a skip, so a separate destination receives the second image's
            // pixel here, unlike in Table16.
            const int w = kKeyed && s == key16 ? 0 : m;
            Store16(dst + 2 * i, MixVector16<kRgb555>(s, Load16(second + 2 * i), w));
        }
        dst += dst_pitch;
        src += src_pitch;
        second += second_pitch;
    }
}

// Takes the finished weight m, not alpha, because both the rectangle loop and the single-row entry
// call it.
template <int kBytes, bool kKeyed>
void VectorBytesRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* b, int width, int m,
                    std::uint32_t key) {
    for (int i = 0; i < width; ++i, s += kBytes, b += kBytes, d += kBytes) {
        const int w = kKeyed && Load24(s) == key ? 0 : m;
        const std::uint8_t c0 = static_cast<std::uint8_t>(MixVector(s[0], b[0], w));
        const std::uint8_t c1 = static_cast<std::uint8_t>(MixVector(s[1], b[1], w));
        const std::uint8_t c2 = static_cast<std::uint8_t>(MixVector(s[2], b[2], w));
        d[0] = c0;
        d[1] = c1;
        d[2] = c2;
    }
}

template <int kBytes, bool kKeyed>
void VectorBytes(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                 int width, int height, int alpha, std::uint32_t key) {
    const int m = VectorWeight(alpha);
    for (int j = 0; j < height; ++j) {
        VectorBytesRow<kBytes, kKeyed>(dst, src, second, width, m, key);
        dst += dst_pitch;
        src += src_pitch;
        second += second_pitch;
    }
}

// Adapts a keyed signature to the unkeyed one by passing key 0. The wrapped kernel must be an
// instantiation that ignores its key, otherwise source pixels of value 0 would count as
// transparent.
template <AlphaConstKeyedKernel kKeyed>
void Unkeyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
             std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
             int width, int height, int alpha) {
    kKeyed(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha, 0);
}

// Receives raw alpha and no pitches, so the weight is worked out again for each row and the caller
// has to step the three pointers.
void Portable24KeyedRow(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* second,
                        int width, int alpha, std::uint32_t key) {
    VectorBytesRow<3, true>(dst, src, second, width, VectorWeight(alpha), key);
}

}  // namespace

// ---------------------------------------------------------------- exported kernels

void AlphaConst8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                 int width, int height, int alpha) {
    // The trailing 0 is a placeholder: with the template flag false the key is never compared. The
    // other unkeyed exports do the same.
    Dither8<false>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha, 0);
}
void AlphaConst8Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* second,
                      std::ptrdiff_t second_pitch, int width, int height, int alpha,
                      std::uint32_t key) {
    Dither8<true>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha, key);
}
void AlphaConst555(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* second,
                   std::ptrdiff_t second_pitch, int width, int height, int alpha) {
    Table16<true, false>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                         0);
}
void AlphaConst555Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                        std::ptrdiff_t src_pitch, const std::uint8_t* second,
                        std::ptrdiff_t second_pitch, int width, int height, int alpha,
                        std::uint32_t key) {
    // The key is passed whole; Table16 reduces it to 16 bits.
    Table16<true, true>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                        key);
}
void AlphaConst565(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* second,
                   std::ptrdiff_t second_pitch, int width, int height, int alpha) {
    Table16<false, false>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height,
                          alpha, 0);
}
void AlphaConst565Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                        std::ptrdiff_t src_pitch, const std::uint8_t* second,
                        std::ptrdiff_t second_pitch, int width, int height, int alpha,
                        std::uint32_t key) {
    Table16<false, true>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                         key);
}
void AlphaConst24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                  int width, int height, int alpha) {
    TableBytes<3, false>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                         0);
}
void AlphaConst24Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                       std::ptrdiff_t src_pitch, const std::uint8_t* second,
                       std::ptrdiff_t second_pitch, int width, int height, int alpha,
                       std::uint32_t key) {
    TableBytes<3, true>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                        key);
}
void AlphaConst32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                  int width, int height, int alpha) {
    TableBytes<4, false>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                         0);
}
void AlphaConst32Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                       std::ptrdiff_t src_pitch, const std::uint8_t* second,
                       std::ptrdiff_t second_pitch, int width, int height, int alpha,
                       std::uint32_t key) {
    TableBytes<4, true>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                        key);
}

// ---------------------------------------------------------------- vector tables

const AlphaConstRows* AlphaConstRowsPlain() {
    // Entries are matched to the struct's fields by position, unkeyed before keyed for 5-5-5,
    // 5-6-5, 24 and 32 bits. Swapping two of the same type would still compile. The keyed 24-bit
    // entry is a row kernel, unlike its neighbours.
    static const AlphaConstRows kTable = {
        Unkeyed<Vector16<true, false>>,  Vector16<true, true>,
        Unkeyed<Vector16<false, false>>, Vector16<false, true>,
        Unkeyed<VectorBytes<3, false>>,  Portable24KeyedRow,
        Unkeyed<VectorBytes<4, false>>,  VectorBytes<4, true>,
    };
    // The table is static, so the pointer stays valid after the call.
    return &kTable;
}

const AlphaConstRows& ChooseAlphaConstRows() {
    // The result is dereferenced unchecked, so the choice must yield a non-null table.
    return *ChooseTier(AlphaConstRowsGetters);
}

}  // namespace vellix2
