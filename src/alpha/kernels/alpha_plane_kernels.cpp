// Plain alpha-plane kernels, the plain form of the vector arithmetic and the one
// dispatch point of the vector rows.
#include "alpha/kernels/alpha_plane_kernels.h"

#include <cstring>

#include "kernels/dispatch.h"

namespace vellix2 {

namespace {

// floor(v / 2^n) without relying on how >> treats negative numbers.
inline int ShiftRightFloor(int v, int n) {
    // For negative v, ~v equals -v - 1 and is never negative, so its shift is well defined, and
    // complementing again gives the floor. With v = -3 and n = 1: ~v is 2, shifted 1, complemented
    // -2, where truncation would give -1.
    return v >= 0 ? v >> n : ~((~v) >> n);
}

// Copying through memcpy lets p have any alignment and avoids aliasing trouble; the pixel is read
// in the machine's own byte order.
inline unsigned Load16(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void Store16(std::uint8_t* p, unsigned v) {
    const std::uint16_t w = static_cast<std::uint16_t>(v);
    std::memcpy(p, &w, 2);
}

// One field or component: d + floor((s - d) * w / 2^shift).
inline unsigned Mix(unsigned d, unsigned s, int w, int shift) {
    // The subtraction must be signed, since s may be below d. With w below 2^shift the result
    // stays between d and s. Flooring makes the ends uneven: at w = 255 and shift 8, d = 0 towards
    // s = 255 stops at 254, while d = 255 towards s = 0 reaches 0.
    const int di = static_cast<int>(d);
    return static_cast<unsigned>(di + ShiftRightFloor((static_cast<int>(s) - di) * w, shift));
}

// Threshold 154 where (x + width + phase) is even, 102 where it is odd.
void Row8(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width,
          unsigned phase) {
    if (width <= 0) return;
    // Only the parity of width + phase matters, so it is folded once before the loop. Width 5 with
    // phase 0 gives first = 1, so pixel 0 has threshold 102 and pixel 1 has 154.
    const unsigned first = (static_cast<unsigned>(width) + phase) & 1u;
    for (int x = 0; x < width; ++x) {
        const unsigned threshold = ((static_cast<unsigned>(x) + first) & 1u) ? 102u : 154u;
        // Alpha from 154 up copies every pixel and alpha below 102 copies none; values between,
        // such as 128, copy only the pixels with threshold 102, which is every other one.
        if (alpha[x] >= threshold) dst[x] = src[x];
    }
}

// 16-bit rows, fields given by the green field's width (5-5-5 or 5-6-5). The weight
// (a & 0xFE) over 256 equals (a >> 1) over 128, so plain and vector share this.
template <int GreenBits>
void Row16(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    // Green is the only field whose width varies: 5 bits give mask 31 and red at bit 10, 6 bits
    // give mask 63 and red at bit 11.
    constexpr unsigned kGreenMask = (1u << GreenBits) - 1;
    constexpr int kRedShift = 5 + GreenBits;
    for (int x = 0; x < width; ++x) {
        const unsigned d = Load16(dst + 2 * x);
        const unsigned s = Load16(src + 2 * x);
        // Dropping the low bit keeps this row equal to the 7-bit weight: a = 255 gives 254 / 256,
        // the same as 127 / 128.
        const int w = alpha[x] & 0xFE;
        const unsigned b = Mix(d & 31u, s & 31u, w, 8);
        const unsigned g = Mix((d >> 5) & kGreenMask, (s >> 5) & kGreenMask, w, 8);
        const unsigned r = Mix((d >> kRedShift) & 31u, (s >> kRedShift) & 31u, w, 8);
        // No masking is needed before the OR, because each mixed field lies between its two inputs
        // and cannot spill into its neighbour. With 5 green bits, nothing sets bit 15.
        Store16(dst + 2 * x, b | (g << 5) | (r << kRedShift));
    }
}

// 24- and 32-bit rows over the first three bytes of each pixel; `vector` selects the
// weight a >> 1 over 128 instead of a over 256. A fourth byte is never written.
template <int Bytes, bool Vector>
void RowBytes(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    for (int x = 0; x < width; ++x) {
        // Weight and shift change together, a over 256 or a >> 1 over 128; changing one alone
        // would double or halve the blend.
        const int w = Vector ? alpha[x] >> 1 : alpha[x];
        // Widening x before the multiplication keeps the byte offset from overflowing int on very
        // wide rows.
        std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(x) * Bytes;
        const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(x) * Bytes;
        // The bound is 3 and not Bytes, which is what leaves the fourth byte of a 32-bit pixel
        // alone.
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>(Mix(d[c], s[c], w, Vector ? 7 : 8));
    }
}

// Pitches are signed byte steps applied separately to each image, so rows may be padded or, with a
// negative pitch, stored bottom-up. A height of zero or less never enters the loop.
void RunRows(AlphaPlaneRowFn row, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
             const std::uint8_t* src, std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
             std::ptrdiff_t alpha_pitch, int width, int height) {
    if (width <= 0) return;
    for (int y = 0; y < height; ++y) {
        row(dst, src, alpha, width);
        dst += dst_pitch;
        src += src_pitch;
        alpha += alpha_pitch;
    }
}

}  // namespace

void AlphaPlaneRow8Even(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    // Phase 0 at width 4 gives thresholds 154, 102, 154, 102; the odd row's phase 1 gives 102,
    // 154, 102, 154.
    Row8(dst, src, alpha, width, 0);
}
void AlphaPlaneRow8Odd(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                       int width) {
    Row8(dst, src, alpha, width, 1);
}
void AlphaPlaneRow555(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width) {
    Row16<5>(dst, src, alpha, width);
}
void AlphaPlaneRow565(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width) {
    Row16<6>(dst, src, alpha, width);
}
void AlphaPlaneRow24(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                     int width) {
    // Uses the full alpha: d = 0, s = 200, a = 255 gives 199 here, while the 7-bit weight gives
    // 198.
    RowBytes<3, false>(dst, src, alpha, width);
}
void AlphaPlaneRow32(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                     int width) {
    RowBytes<4, false>(dst, src, alpha, width);
}

const AlphaPlaneRows* AlphaPlaneRowsPlain() {
    // The initializers must follow the field order of AlphaPlaneRows; all four share one function
    // type, so a swapped pair would still compile. Row16 needs no vector variant because its
    // weight already drops the low bit.
    static const AlphaPlaneRows rows{Row16<5>, Row16<6>, RowBytes<3, true>, RowBytes<4, true>};
    return &rows;
}

const AlphaPlaneRows& ChooseAlphaPlaneRows() {
    // The result is dereferenced directly, so ChooseTier has to yield a table and not null.
    return *ChooseTier(AlphaPlaneRowsGetters);
}

void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    ChooseAlphaPlaneRows().row555(dst, src, alpha, width);
}
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    ChooseAlphaPlaneRows().row565(dst, src, alpha, width);
}
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    ChooseAlphaPlaneRows().row24(dst, src, alpha, width);
}
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    ChooseAlphaPlaneRows().row32(dst, src, alpha, width);
}

void AlphaPlane8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                 int width, int height) {
    if (width <= 0) return;
    // Has its own loop because the row kernel alternates with y. Since y counts from the
    // rectangle's top, the first row is always the even one and the pattern moves with the
    // rectangle.
    for (int y = 0; y < height; ++y) {
        (y & 1 ? AlphaPlaneRow8Odd : AlphaPlaneRow8Even)(dst, src, alpha, width);
        dst += dst_pitch;
        src += src_pitch;
        alpha += alpha_pitch;
    }
}
void AlphaPlane555(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                   int width, int height) {
    RunRows(AlphaPlaneRow555, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch, width, height);
}
void AlphaPlane565(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                   int width, int height) {
    RunRows(AlphaPlaneRow565, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch, width, height);
}
void AlphaPlane24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                  int width, int height) {
    RunRows(AlphaPlaneRow24, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch, width, height);
}
void AlphaPlane32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                  int width, int height) {
    RunRows(AlphaPlaneRow32, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch, width, height);
}
void AlphaPlane555MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                      std::ptrdiff_t alpha_pitch, int width, int height) {
    // The row pointer is picked while the arguments are evaluated, so one call uses the same
    // kernel for all its rows.
    RunRows(ChooseAlphaPlaneRows().row555, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch,
            width, height);
}
void AlphaPlane565MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                      std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(ChooseAlphaPlaneRows().row565, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch,
            width, height);
}
void AlphaPlane24MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                     std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                     std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(ChooseAlphaPlaneRows().row24, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch, width,
            height);
}
void AlphaPlane32MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                     std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                     std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(ChooseAlphaPlaneRows().row32, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch, width,
            height);
}

}  // namespace vellix2
