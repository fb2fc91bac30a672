// Plain alpha-plane kernels, the scalar form of the vector arithmetic and the one
// dispatch point of the vector rows.
#include "alpha/kernels/alpha_plane_kernels.h"

#include <cstring>

#include "kernels/dispatch.h"

namespace vellix2 {

namespace {

// floor(v / 2^n) without relying on how >> treats negative numbers.
inline int ShiftRightFloor(int v, int n) {
    // For negative v, ~v is -v - 1, which is not negative, so the shift acts on a non-negative
    // number and the outer ~ maps the result back rounded down. With n = 8, v = -1 gives ~(0 >> 8)
    // = -1 and v = -257 gives ~(256 >> 8) = -2, where a plain division would truncate to 0 and -1.
    return v >= 0 ? v >> n : ~((~v) >> n);
}

inline unsigned Load16(const std::uint8_t* p) {
    // Copying through memcpy lets p have any alignment and avoids reading bytes through a 16-bit
    // pointer. The value is in the machine's own byte order, as in Store16, so a load and store
    // pair round-trips.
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
    // The subtraction must be signed, since s may be below d. With w from 0 to 2^shift - 1 the
    // result stays between d and s, so it never leaves its field. Flooring makes the two
    // directions differ: at w = 254 and shift 8, going from 0 to 31 gives floor(30.76) = 30, while
    // going from 31 to 0 adds floor(-30.76) = -31 and reaches 0.
    const int di = static_cast<int>(d);
    return static_cast<unsigned>(di + ShiftRightFloor((static_cast<int>(s) - di) * w, shift));
}

// Threshold 154 where (x + width + phase) is even, 102 where it is odd.
void Row8(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width,
          unsigned phase) {
    if (width <= 0) return;
    // Only the parity of width + phase matters, so it is reduced to one bit here. The pattern is
    // thereby fixed to the right end of the row: at x = width - 1 the sum x + width is odd, so the
    // last pixel has threshold 102 in phase 0 and 154 in phase 1, whatever the width.
    const unsigned first = (static_cast<unsigned>(width) + phase) & 1u;
    for (int x = 0; x < width; ++x) {
        const unsigned threshold = ((static_cast<unsigned>(x) + first) & 1u) ? 102u : 154u;
        // An alpha below 102 copies nothing and one of 154 or more copies every pixel. Values
        // between them copy only the pixels with threshold 102, which is every second one. Palette
        // indices cannot be blended, so this pattern stands in for partial cover.
        if (alpha[x] >= threshold) dst[x] = src[x];
    }
}

// 16-bit rows, fields given by the green field's width (5-5-5 or 5-6-5). The weight
// (a & 0xFE) over 256 equals (a >> 1) over 128, so plain and vector share this.
template <int GreenBits>
void Row16(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    // The mask is 31 or 63 and the red shift 10 or 11, for GreenBits 5 and 6.
    constexpr unsigned kGreenMask = (1u << GreenBits) - 1;
    constexpr int kRedShift = 5 + GreenBits;
    for (int x = 0; x < width; ++x) {
        const unsigned d = Load16(dst + 2 * x);
        const unsigned s = Load16(src + 2 * x);
        // Clearing the low bit keeps the divisor at 256 while giving the same result as the halved
        // weight: a = 255 gives 254 / 256, which is 127 / 128.
        const int w = alpha[x] & 0xFE;
        const unsigned b = Mix(d & 31u, s & 31u, w, 8);
        const unsigned g = Mix((d >> 5) & kGreenMask, (s >> 5) & kGreenMask, w, 8);
        const unsigned r = Mix((d >> kRedShift) & 31u, (s >> kRedShift) & 31u, w, 8);
        // The fields need no masking again, because Mix keeps each within its own range. The whole
        // pixel is rewritten even at alpha 0, so in the 5-5-5 form bit 15 of the destination is
        // cleared there too.
        Store16(dst + 2 * x, b | (g << 5) | (r << kRedShift));
    }
}

// 24- and 32-bit rows over the first three bytes of each pixel; `vector` selects the
// weight a >> 1 over 128 instead of a over 256. A fourth byte is never written.
template <int Bytes, bool Vector>
void RowBytes(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    for (int x = 0; x < width; ++x) {
        // The halved weight loses the lowest alpha bit. For d = 0, s = 200 and a = 255, the plain
        // form gives floor(200 * 255 / 256) = 199 and the vector form floor(200 * 127 / 128) =
        // 198.
        const int w = Vector ? alpha[x] >> 1 : alpha[x];
        // x is widened before the multiplication so that the byte offset is not computed in int.
        std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(x) * Bytes;
        const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(x) * Bytes;
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>(Mix(d[c], s[c], w, Vector ? 7 : 8));
    }
}

// Runs one row kernel over a rectangle. Pitches are signed byte counts added after each row, so
// they may exceed the row's bytes, and the padding between rows is left to the kernel's own
// promise to stop at the last pixel.
void RunRows(AlphaPlaneRowFn row, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
             const std::uint8_t* src, std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
             std::ptrdiff_t alpha_pitch, int width, int height) {
    // Row kernels reached from here never see an empty width. A height of 0 or less needs no test,
    // since the loop then does not run.
    if (width <= 0) return;
    for (int y = 0; y < height; ++y) {
        row(dst, src, alpha, width);
        dst += dst_pitch;
        src += src_pitch;
        alpha += alpha_pitch;
    }
}

const AlphaPlaneVectorRows& ChooseVectorRows() {
    // The initialisers must follow the field order of AlphaPlaneVectorRows: 555, 565, 24, 32. All
    // four share one function type, so the compiler would not notice a swap. The table is static
    // because a reference to it may be returned.
    static const AlphaPlaneVectorRows scalar{
        alpha_plane_scalar::AlphaPlaneRow555MMX, alpha_plane_scalar::AlphaPlaneRow565MMX,
        alpha_plane_scalar::AlphaPlaneRow24MMX, alpha_plane_scalar::AlphaPlaneRow32MMX};
    // ChooseTier gets the scalar table itself but the other sets as functions. Its result is
    // dereferenced untested, so it has to be a real table; the scalar one is there for when no set
    // can be used.
    return *ChooseTier(&scalar, AlphaPlaneRowsSse2, AlphaPlaneRowsAvx2, AlphaPlaneRowsAvx512);
}

}  // namespace

void AlphaPlaneRow8Even(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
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
    RowBytes<3, false>(dst, src, alpha, width);
}
void AlphaPlaneRow32(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                     int width) {
    RowBytes<4, false>(dst, src, alpha, width);
}

namespace alpha_plane_scalar {
// This is the same Row16 instance that AlphaPlaneRow555 runs, which is why the plain and scalar
// vector forms agree on 16-bit pixels.
void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    Row16<5>(dst, src, alpha, width);
}
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    Row16<6>(dst, src, alpha, width);
}
// Unlike the 16-bit rows, this uses a different instance from the plain row, with the halved
// weight.
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    RowBytes<3, true>(dst, src, alpha, width);
}
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    RowBytes<4, true>(dst, src, alpha, width);
}
}  // namespace alpha_plane_scalar

// The rows of one instruction set for the tests and benchmarks that compare them. A
// build without the set has no such rows; these entry points then run the scalar form
// of the same arithmetic, so that the comparisons run on every target.
namespace {
// The set's table function, the table field and the scalar fallback are all template arguments, so
// each combination becomes an ordinary function that fits AlphaPlaneRowFn without carrying any
// data.
template <const AlphaPlaneVectorRows* (*Rows)(), AlphaPlaneRowFn AlphaPlaneVectorRows::*kRow,
          AlphaPlaneRowFn kScalar>
void RowOf(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int width) {
    // The table is asked for on every call and only tested for null. The processor is not checked
    // here, so the caller must have done that.
    const AlphaPlaneVectorRows* rows = Rows();
    (rows ? rows->*kRow : kScalar)(dst, src, alpha, width);
}
// Each member pairs a table field with the scalar row of the same layout. They are addresses of
// RowOf instances, known at compile time, so no table function runs until a row is drawn.
template <const AlphaPlaneVectorRows* (*Rows)()>
struct RowsOf {
    static constexpr AlphaPlaneRowFn k555 =
        RowOf<Rows, &AlphaPlaneVectorRows::row555, alpha_plane_scalar::AlphaPlaneRow555MMX>;
    static constexpr AlphaPlaneRowFn k565 =
        RowOf<Rows, &AlphaPlaneVectorRows::row565, alpha_plane_scalar::AlphaPlaneRow565MMX>;
    static constexpr AlphaPlaneRowFn k24 =
        RowOf<Rows, &AlphaPlaneVectorRows::row24, alpha_plane_scalar::AlphaPlaneRow24MMX>;
    static constexpr AlphaPlaneRowFn k32 =
        RowOf<Rows, &AlphaPlaneVectorRows::row32, alpha_plane_scalar::AlphaPlaneRow32MMX>;
};
}  // namespace

namespace alpha_plane_sse2 {
// These constants are initialised at compile time, so they can be used even during the start-up of
// other static objects. The extern declarations in the header give them external linkage, which a
// const at namespace scope would otherwise lack.
const AlphaPlaneRowFn AlphaPlaneRow555MMX = RowsOf<AlphaPlaneRowsSse2>::k555;
const AlphaPlaneRowFn AlphaPlaneRow565MMX = RowsOf<AlphaPlaneRowsSse2>::k565;
const AlphaPlaneRowFn AlphaPlaneRow24MMX = RowsOf<AlphaPlaneRowsSse2>::k24;
const AlphaPlaneRowFn AlphaPlaneRow32MMX = RowsOf<AlphaPlaneRowsSse2>::k32;
}  // namespace alpha_plane_sse2
namespace alpha_plane_avx2 {
const AlphaPlaneRowFn AlphaPlaneRow555MMX = RowsOf<AlphaPlaneRowsAvx2>::k555;
const AlphaPlaneRowFn AlphaPlaneRow565MMX = RowsOf<AlphaPlaneRowsAvx2>::k565;
const AlphaPlaneRowFn AlphaPlaneRow24MMX = RowsOf<AlphaPlaneRowsAvx2>::k24;
const AlphaPlaneRowFn AlphaPlaneRow32MMX = RowsOf<AlphaPlaneRowsAvx2>::k32;
}  // namespace alpha_plane_avx2
namespace alpha_plane_avx512 {
const AlphaPlaneRowFn AlphaPlaneRow555MMX = RowsOf<AlphaPlaneRowsAvx512>::k555;
const AlphaPlaneRowFn AlphaPlaneRow565MMX = RowsOf<AlphaPlaneRowsAvx512>::k565;
const AlphaPlaneRowFn AlphaPlaneRow24MMX = RowsOf<AlphaPlaneRowsAvx512>::k24;
const AlphaPlaneRowFn AlphaPlaneRow32MMX = RowsOf<AlphaPlaneRowsAvx512>::k32;
}  // namespace alpha_plane_avx512

// This and the next two functions report what was built, not what the processor can run. A true
// result alone does not permit calling the set's rows.
bool AlphaPlaneHaveSse2Build() {
    return AlphaPlaneRowsSse2() != nullptr;
}
bool AlphaPlaneHaveAvx2Build() {
    return AlphaPlaneRowsAvx2() != nullptr;
}
bool AlphaPlaneHaveAvx512Build() {
    return AlphaPlaneRowsAvx512() != nullptr;
}

// The choice is made anew on each call, so a caller with many rows should fetch the table once and
// keep the row pointer.
const AlphaPlaneVectorRows& AlphaPlaneVectorKernels() {
    return ChooseVectorRows();
}

// Each call of this and the three rows below goes through the dispatch again, for one row. The
// rectangle forms avoid that.
void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneVectorKernels().row555(dst, src, alpha, width);
}
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width) {
    AlphaPlaneVectorKernels().row565(dst, src, alpha, width);
}
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneVectorKernels().row24(dst, src, alpha, width);
}
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width) {
    AlphaPlaneVectorKernels().row32(dst, src, alpha, width);
}

// This has its own loop because the row kernel changes with y, which RunRows does not allow. For a
// 2 by 2 rectangle with alpha 128 throughout, row 0 has thresholds 154, 102 and copies only x = 1,
// while row 1 has 102, 154 and copies only x = 0. Since y counts from the rectangle's top, the
// pattern moves with the rectangle.
void AlphaPlane8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                 int width, int height) {
    if (width <= 0) return;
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
// The row pointer is read before RunRows starts, so every row of the rectangle uses the same
// kernel.
void AlphaPlane555MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                      std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(AlphaPlaneVectorKernels().row555, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch,
            width, height);
}
void AlphaPlane565MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                      std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(AlphaPlaneVectorKernels().row565, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch,
            width, height);
}
// For odd alpha values the result may differ from AlphaPlane24, as the weight is halved, so the
// two are not interchangeable where exact pixels matter. The same holds for AlphaPlane32MMX and
// AlphaPlane32.
void AlphaPlane24MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                     std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                     std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(AlphaPlaneVectorKernels().row24, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch,
            width, height);
}
void AlphaPlane32MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                     std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                     std::ptrdiff_t alpha_pitch, int width, int height) {
    RunRows(AlphaPlaneVectorKernels().row32, dst, dst_pitch, src, src_pitch, alpha, alpha_pitch,
            width, height);
}

}  // namespace vellix2
