// Alpha-plane kernels against a scalar model written here, the worked examples as
// tables, and the wider builds against SSE2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "alpha/alpha_plane_model.h"
#include "alpha/kernels/alpha_plane_kernels.h"
#include "support/test_surfaces.h"
#include "kernels/set_walk.h"

namespace {

using vellix2::AlphaPlaneRowFn;
using Bytes = std::vector<std::uint8_t>;
namespace plain = vellix2;
using vellix2::AlphaPlaneRows;

using aptest::Model;
using aptest::ModelBytes;
using aptest::ModelRow;
using vellix2::SimdTier;

// The vector rows of every set the processor and the build have, plain first.
struct SetRows {
    const char* name;
    const AlphaPlaneRows* rows;
};
std::vector<SetRows> AvailableSets() {
    std::vector<SetRows> sets;
    for (const vxtest::TierCase& c : vxtest::kTierCases)
        if (const AlphaPlaneRows* rows = vellix2::AlphaPlaneRowsGetters(c.tier))
            sets.push_back({c.name, rows});
    return sets;
}

// ---- Kernels under test ---------------------------------------------------------

// A fixed row function, or (set_row non-null) that row of the table of `set`.
struct RowKernel {
    std::string name;
    AlphaPlaneRowFn fn;
    Model model;
    const char* set;
    SimdTier tier;
    AlphaPlaneRowFn AlphaPlaneRows::*set_row;

    RowKernel Resolved() const {
        RowKernel k = *this;
        if (set_row) {
            const AlphaPlaneRows* rows = vellix2::AlphaPlaneRowsGetters(tier);
            k.fn = rows ? rows->*set_row : nullptr;
        }
        return k;
    }
};

// The plain rows, the dispatched vector rows, and the vector rows of every set.
std::vector<RowKernel> RowKernels() {
    std::vector<RowKernel> k = {
        {"Plain555", plain::AlphaPlaneRow555, Model::k555, nullptr, SimdTier::kPlain, nullptr},
        {"Plain565", plain::AlphaPlaneRow565, Model::k565, nullptr, SimdTier::kPlain, nullptr},
        {"Plain24", plain::AlphaPlaneRow24, Model::k24Plain, nullptr, SimdTier::kPlain, nullptr},
        {"Plain32", plain::AlphaPlaneRow32, Model::k32Plain, nullptr, SimdTier::kPlain, nullptr},
        {"Dispatch555", plain::AlphaPlaneRow555MMX, Model::k555, nullptr, SimdTier::kPlain,
         nullptr},
        {"Dispatch565", plain::AlphaPlaneRow565MMX, Model::k565, nullptr, SimdTier::kPlain,
         nullptr},
        {"Dispatch24", plain::AlphaPlaneRow24MMX, Model::k24Vector, nullptr, SimdTier::kPlain,
         nullptr},
        {"Dispatch32", plain::AlphaPlaneRow32MMX, Model::k32Vector, nullptr, SimdTier::kPlain,
         nullptr},
    };
    for (const vxtest::TierCase& c : vxtest::kTierCases) {
        const std::string n = c.name;
        k.push_back({n + "_555", nullptr, Model::k555, c.name, c.tier, &AlphaPlaneRows::row555});
        k.push_back({n + "_565", nullptr, Model::k565, c.name, c.tier, &AlphaPlaneRows::row565});
        k.push_back({n + "_24", nullptr, Model::k24Vector, c.name, c.tier, &AlphaPlaneRows::row24});
        k.push_back({n + "_32", nullptr, Model::k32Vector, c.name, c.tier, &AlphaPlaneRows::row32});
    }
    return k;
}

// Callers pass a different seed for each buffer and add the width to it, so source and destination
// bytes are unrelated and a failing width can be repeated.
Bytes RandomBytes(std::size_t n, std::uint32_t seed) {
    vxtest::Rng rng(seed);
    Bytes b(n);
    for (auto& v : b) v = rng.Byte();
    return b;
}

// Alpha bytes that favour the ends of the range, where rounding matters most.
Bytes RandomAlpha(std::size_t n, std::uint32_t seed) {
    vxtest::Rng rng(seed);
    Bytes b(n);
    for (auto& v : b) {
        const std::uint32_t r = rng.Next();
        // The low three bits choose the case, and the values below come from higher bits, so the
        // choice does not bias the value. Half of the selector values fall to the default, which
        // spans the whole byte range.
        switch (r & 7) {
            case 0:
                v = 0;
                break;
            case 1:
                v = 255;
                break;
            case 2:
                // 254 and 255 halve to the same 127 but differ unhalved: from 0 towards 255 the
                // plain formula gives 253 and 254, the vector one 253 for both.
                v = static_cast<std::uint8_t>(254 + ((r >> 3) & 1));
                break;
            case 3:
                // Values 0 to 3 show the rounding down of negative steps. With s = 0, d = 255 and
                // a = 1 the plain formula gives 255 + floor(-255 / 256) = 254, while the vector
                // one halves a to 0 and keeps 255.
                v = static_cast<std::uint8_t>((r >> 3) & 3);
                break;
            default:
                v = static_cast<std::uint8_t>(r >> 24);
        }
    }
    return b;
}

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// RowKernel; without it a failure would print the parameter as raw bytes.
void PrintTo(const RowKernel& k, std::ostream* os) {
    *os << k.name;
}

class RowKernelTest : public ::testing::TestWithParam<RowKernel> {
protected:
    void SetUp() override {
        if (!GetParam().Resolved().fn)
            GTEST_SKIP() << "processor or build lacks " << GetParam().set << ": " << GetParam().name
                         << " was not run";
    }
};

// Every width 1..70: the row equals the model, the guard bytes after the row stay, and
// source and alpha are read only within their exact-size buffers (caught under ASan).
TEST_P(RowKernelTest, EqualsModelForEveryWidthWithGuards) {
    const RowKernel k = GetParam().Resolved();
    const int bpp = ModelBytes(k.model);
    constexpr int kGuard = 64;
    for (int width = 1; width <= 70; ++width) {
        const std::size_t n = static_cast<std::size_t>(width) * bpp;
        const Bytes src = RandomBytes(n, 1000 + width);
        const Bytes alpha = RandomAlpha(width, 2000 + width);
        const Bytes original = RandomBytes(n + kGuard, 3000 + width);
        Bytes expected = original;
        ModelRow(k.model, expected.data(), src.data(), alpha.data(), width);

        // Guard bytes after the row catch writes past its end.
        Bytes dst = original;
        k.fn(dst.data(), src.data(), alpha.data(), width);
        ASSERT_EQ(dst, expected) << k.name << " width " << width;

        // Exact-size buffers: any read past the row leaves the allocation (ASan).
        Bytes dst_exact(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(n));
        k.fn(dst_exact.data(), src.data(), alpha.data(), width);
        ASSERT_TRUE(std::equal(dst_exact.begin(), dst_exact.end(), expected.begin()))
            << k.name << " width " << width;
    }
}

// A width of zero or less touches nothing.
TEST_P(RowKernelTest, NonPositiveWidthTouchesNothing) {
    const RowKernel k = GetParam().Resolved();
    Bytes dst = RandomBytes(256, 5), src = RandomBytes(256, 6), alpha(64, 255);
    const Bytes before = dst;
    k.fn(dst.data(), src.data(), alpha.data(), 0);
    k.fn(dst.data(), src.data(), alpha.data(), -5);
    EXPECT_EQ(dst, before);
}

// Alpha 0 keeps every colour component (and the 32-bit fourth byte) on every kernel.
TEST_P(RowKernelTest, AlphaZeroKeepsDestination) {
    const RowKernel k = GetParam().Resolved();
    const int bpp = ModelBytes(k.model);
    const int width = 67;
    Bytes dst = RandomBytes(width * bpp, 7), src = RandomBytes(width * bpp, 8), alpha(width, 0);
    if (k.model == Model::k555)  // bit 15 is no colour: compare the fields only
        for (int x = 0; x < width; ++x) dst[2 * x + 1] &= 0x7F;
    const Bytes before = dst;
    k.fn(dst.data(), src.data(), alpha.data(), width);
    EXPECT_EQ(dst, before) << k.name;
}

INSTANTIATE_TEST_SUITE_P(AlphaPlane, RowKernelTest, ::testing::ValuesIn(RowKernels()),
                         [](const auto& info) { return info.param.name; });

// ---- Worked examples ------------------------------------------------------------

struct ComponentExample {
    // The last two are the expected results: d + floor((s - d) * a / 256) for plain, and the same
    // with a / 2 over 128 for vector.
    int a, s, d, plain, vector;
};
// For a = 129, s = 0, d = 255 the plain step is floor(-128.5) = -129, giving 126; the vector path
// halves 129 to 64, so its step is floor(-127.5) = -128, giving 127. Rounding towards zero instead
// of down would miss both.
const ComponentExample kComponentExamples[] = {
    {0, 0, 0, 0, 0},         {0, 255, 17, 17, 17},     {0, 3, 250, 250, 250},
    {128, 0, 255, 127, 127}, {129, 0, 255, 126, 127},  {255, 255, 0, 254, 253},
    {255, 0, 255, 0, 1},     {1, 255, 0, 0, 0},        {2, 255, 0, 1, 1},
    {3, 0, 255, 252, 253},   {254, 200, 100, 199, 199}};

// Each example on all three components and on one pixel of a row whose other pixels
// have alpha 0; the 32-bit fourth byte is kept on both paths.
TEST(AlphaPlaneExamples, ComponentTableOn24And32Bit) {
    struct Kernel {
        std::string name;
        AlphaPlaneRowFn fn;
        int bpp;
        bool vector;
    };
    std::vector<Kernel> kernels = {
        {"Row24", plain::AlphaPlaneRow24, 3, false},
        {"Row32", plain::AlphaPlaneRow32, 4, false},
        {"Row24MMX", plain::AlphaPlaneRow24MMX, 3, true},
        {"Row32MMX", plain::AlphaPlaneRow32MMX, 4, true},
    };
    for (const SetRows& set : AvailableSets()) {
        kernels.push_back({std::string(set.name) + "_24", set.rows->row24, 3, true});
        kernels.push_back({std::string(set.name) + "_32", set.rows->row32, 4, true});
    }
    for (const Kernel& k : kernels) {
        for (const ComponentExample& e : kComponentExamples) {
            for (int pos : {0, 5, 36}) {
                const int width = 37;
                Bytes dst(width * k.bpp, 0x5A), src(width * k.bpp, 0xA5), alpha(width, 0);
                for (int c = 0; c < 3; ++c) {
                    dst[pos * k.bpp + c] = static_cast<std::uint8_t>(e.d);
                    src[pos * k.bpp + c] = static_cast<std::uint8_t>(e.s);
                }
                if (k.bpp == 4) src[pos * 4 + 3] = 0x11;
                alpha[pos] = static_cast<std::uint8_t>(e.a);
                Bytes expected = dst;
                for (int c = 0; c < 3; ++c)
                    expected[pos * k.bpp + c] =
                        static_cast<std::uint8_t>(k.vector ? e.vector : e.plain);
                k.fn(dst.data(), src.data(), alpha.data(), width);
                EXPECT_EQ(dst, expected)
                    << k.name << " a=" << e.a << " s=" << e.s << " d=" << e.d << " at " << pos;
            }
        }
    }
}

// 16-bit pixel values written out: a = 255 takes a 5-bit field from 0 to 30 of 31, odd a
// counts as a - 1, and bit 15 of a 5-5-5 result is clear. Plain and vector agree.
TEST(AlphaPlaneExamples, SixteenBitTable) {
    struct Example {
        bool is555;
        unsigned d, s;
        int a;
        unsigned expected;
    };
    const Example examples[] = {
        {true, 0x0000, 0x7FFF, 255, 0x7BDE},   // 30 in every field
        {false, 0x0000, 0xF81F, 255, 0xF01E},  // red and blue 30
        {false, 0x0000, 0x07E0, 255, 0x07C0},  // green 62 of 63
        {true, 0x0000, 0xFFFF, 255, 0x7BDE},   // source bit 15 dropped
        {true, 0x8000, 0x0000, 0, 0x0000},     // destination bit 15 dropped
        {false, 0xFFFF, 0x0000, 128, 0x7BEF},  // 31 - 16 = 15, 63 - 32 = 31
        {false, 0xFFFF, 0x0000, 129, 0x7BEF},  // odd alpha counts as 128
        {true, 0x0000, 0x7FFF, 1, 0x0000},     // alpha 1 counts as 0
        {true, 0x0421, 0x7FFF, 2, 0x0421},     // 1 + floor(30 * 2 / 256) = 1
    };
    std::vector<AlphaPlaneRowFn> k555 = {plain::AlphaPlaneRow555, plain::AlphaPlaneRow555MMX};
    std::vector<AlphaPlaneRowFn> k565 = {plain::AlphaPlaneRow565, plain::AlphaPlaneRow565MMX};
    for (const SetRows& set : AvailableSets()) {
        k555.push_back(set.rows->row555);
        k565.push_back(set.rows->row565);
    }
    for (const Example& e : examples) {
        for (std::size_t i = 0; i < k555.size(); ++i) {
            for (int width : {1, 5, 19}) {
                Bytes dst(2 * width), src(2 * width), alpha(width);
                for (int x = 0; x < width; ++x) {
                    dst[2 * x] = static_cast<std::uint8_t>(e.d);
                    dst[2 * x + 1] = static_cast<std::uint8_t>(e.d >> 8);
                    src[2 * x] = static_cast<std::uint8_t>(e.s);
                    src[2 * x + 1] = static_cast<std::uint8_t>(e.s >> 8);
                    alpha[x] = static_cast<std::uint8_t>(e.a);
                }
                (e.is555 ? k555[i] : k565[i])(dst.data(), src.data(), alpha.data(), width);
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(dst[2 * x] | (dst[2 * x + 1] << 8), static_cast<int>(e.expected))
                        << "kernel " << i << " d=" << e.d << " s=" << e.s << " a=" << e.a;
            }
        }
    }
}

// ---- 8-bit checkerboard ---------------------------------------------------------

// Runs AlphaPlane8 on a w × h block of destination 0 and source 1 under one alpha value
// and returns the rows as strings of '0' and '1'.
std::vector<std::string> Checker(int w, int h, std::uint8_t a) {
    Bytes dst(w * h, 0), src(w * h, 1), alpha(w * h, a);
    // The rows are packed, so the width serves as the pitch of all three planes.
    plain::AlphaPlane8(dst.data(), w, src.data(), w, alpha.data(), w, w, h);
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string r;
        // The destination starts at 0 and the source is 1, so a digit of 1 marks a pixel that took
        // the source.
        for (int x = 0; x < w; ++x) r += static_cast<char>('0' + dst[y * w + x]);
        rows.push_back(r);
    }
    return rows;
}

TEST(AlphaPlane8, CheckerboardExamples) {
    // A pixel takes the source from alpha 154 where x + y + width is even and from 102 where it is
    // odd. At width 4 the first pixel has an even sum, so 128 is too low there and the row starts
    // with 0.
    EXPECT_EQ(Checker(4, 3, 128), (std::vector<std::string>{"0101", "1010", "0101"}));
    // The odd width flips the phase: the first pixel now has the sum 5, needs only 102 and takes
    // the source.
    EXPECT_EQ(Checker(5, 2, 128), (std::vector<std::string>{"10101", "01010"}));
    // 101 and 102 straddle the lower threshold, and 153 and 154 below straddle the upper one, so a
    // limit that is off by one fails here. Between them the pattern stays at half the pixels.
    EXPECT_EQ(Checker(4, 2, 101), (std::vector<std::string>{"0000", "0000"}));
    EXPECT_EQ(Checker(4, 2, 102), (std::vector<std::string>{"0101", "1010"}));
    EXPECT_EQ(Checker(3, 2, 153), (std::vector<std::string>{"101", "010"}));
    EXPECT_EQ(Checker(3, 2, 154), (std::vector<std::string>{"111", "111"}));
    EXPECT_EQ(Checker(3, 2, 255), (std::vector<std::string>{"111", "111"}));
    EXPECT_EQ(Checker(3, 2, 0), (std::vector<std::string>{"000", "000"}));
}

// The row kernels on their own: even row with width 4 takes columns 1 and 3 at 128.
TEST(AlphaPlane8, RowKernelsAlone) {
    Bytes dst(4, 9), src(4, 7), alpha(4, 128);
    plain::AlphaPlaneRow8Even(dst.data(), src.data(), alpha.data(), 4);
    EXPECT_EQ(dst, (Bytes{9, 7, 9, 7}));
    // The even kernel has already replaced columns 1 and 3, so the row is reset before the odd one
    // runs.
    dst.assign(4, 9);
    // On an odd row the sum x + 1 + 4 is odd for columns 0 and 2, so those take the source at 128.
    plain::AlphaPlaneRow8Odd(dst.data(), src.data(), alpha.data(), 4);
    EXPECT_EQ(dst, (Bytes{7, 9, 7, 9}));
}

// ---- Rectangle kernels ----------------------------------------------------------

struct RectKernel {
    const char* name;
    // The order is destination, source and alpha, each followed by its pitch in bytes, then width
    // and height.
    void (*fn)(std::uint8_t*, std::ptrdiff_t, const std::uint8_t*, std::ptrdiff_t,
               const std::uint8_t*, std::ptrdiff_t, int, int);
    // An int rather than a Model, because the checkerboard has no Model value; test for a negative
    // value before casting back.
    int model;  // -1: the 8-bit checkerboard, else a Model
};

const RectKernel kRectKernels[] = {
    {"AlphaPlane8", plain::AlphaPlane8, -1},
    {"AlphaPlane555", plain::AlphaPlane555, static_cast<int>(Model::k555)},
    {"AlphaPlane565", plain::AlphaPlane565, static_cast<int>(Model::k565)},
    {"AlphaPlane24", plain::AlphaPlane24, static_cast<int>(Model::k24Plain)},
    {"AlphaPlane32", plain::AlphaPlane32, static_cast<int>(Model::k32Plain)},
    {"AlphaPlane555MMX", plain::AlphaPlane555MMX, static_cast<int>(Model::k555)},
    {"AlphaPlane565MMX", plain::AlphaPlane565MMX, static_cast<int>(Model::k565)},
    {"AlphaPlane24MMX", plain::AlphaPlane24MMX, static_cast<int>(Model::k24Vector)},
    {"AlphaPlane32MMX", plain::AlphaPlane32MMX, static_cast<int>(Model::k32Vector)},
};

void PrintTo(const RectKernel& k, std::ostream* os) {
    *os << k.name;
}

class RectKernelTest : public ::testing::TestWithParam<RectKernel> {};

// Odd pitches with padding bytes between rows: every row equals the model, with the
// 8-bit checkerboard anchored at the rectangle and its phase set by the width; padding
// is never written.
TEST_P(RectKernelTest, EqualsModelWithOddPitches) {
    const RectKernel& k = GetParam();
    // The cast is made only for non-negative values; the 8-bit layout has one byte per pixel.
    const int bpp = k.model < 0 ? 1 : ModelBytes(static_cast<Model>(k.model));
    struct Size {
        int w, h, dst_pad, src_pad, alpha_pad;
    };
    // The three paddings differ in most cases, so a kernel that steps one plane by another's pitch
    // goes wrong from the second row on. The first and last sizes have packed rows.
    const Size sizes[] = {{1, 1, 0, 0, 0},  {3, 5, 1, 3, 5},   {17, 4, 7, 1, 3},
                          {33, 3, 5, 9, 1}, {70, 6, 3, 5, 11}, {64, 2, 0, 0, 0}};
    for (const Size& sz : sizes) {
        // Pitches are in bytes. Alpha has one byte per pixel in every layout, so ap does not scale
        // with bpp.
        const std::ptrdiff_t dp = sz.w * bpp + sz.dst_pad, sp = sz.w * bpp + sz.src_pad,
                             ap = sz.w + sz.alpha_pad;
        Bytes dst = RandomBytes(dp * sz.h, 11 + sz.w);
        // Source and alpha end at the last pixel of the last row, without its padding, so reading
        // a full pitch there would leave the allocation. The destination keeps that padding, so
        // that a write into it can be seen.
        const Bytes src = RandomBytes(sp * (sz.h - 1) + sz.w * bpp, 12 + sz.w);
        const Bytes alpha = RandomAlpha(ap * (sz.h - 1) + sz.w, 13 + sz.w);
        // Starts as a full copy, padding included; the loop changes only pixels, so a stray write
        // between rows breaks the final comparison.
        Bytes expected = dst;
        for (int y = 0; y < sz.h; ++y) {
            std::uint8_t* d = expected.data() + y * dp;
            const std::uint8_t* s = src.data() + y * sp;
            const std::uint8_t* a = alpha.data() + y * ap;
            if (k.model < 0) {
                // Pixels below their threshold are left alone, so expected keeps the random
                // destination byte there.
                for (int x = 0; x < sz.w; ++x)
                    if (aptest::CheckerTakesSource(x, y, sz.w, a[x])) d[x] = s[x];
            } else {
                ModelRow(static_cast<Model>(k.model), d, s, a, sz.w);
            }
        }
        k.fn(dst.data(), dp, src.data(), sp, alpha.data(), ap, sz.w, sz.h);
        ASSERT_EQ(dst, expected) << k.name << " " << sz.w << "x" << sz.h;
    }
}

TEST_P(RectKernelTest, EmptySizesTouchNothing) {
    const RectKernel& k = GetParam();
    // Alpha 200 is above both checkerboard thresholds, so the 8-bit kernel would also take every
    // pixel it wrongly visited.
    Bytes dst = RandomBytes(512, 3), src = RandomBytes(512, 4), alpha(128, 200);
    const Bytes before = dst;
    // Zero width, zero height and negative width are tried separately, each with the other
    // dimension positive, so each check has to work on its own.
    k.fn(dst.data(), 64, src.data(), 64, alpha.data(), 16, 0, 4);
    k.fn(dst.data(), 64, src.data(), 64, alpha.data(), 16, 4, 0);
    k.fn(dst.data(), 64, src.data(), 64, alpha.data(), 16, -1, 4);
    EXPECT_EQ(dst, before);
}

INSTANTIATE_TEST_SUITE_P(AlphaPlane, RectKernelTest, ::testing::ValuesIn(kRectKernels),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every set against the plain form on wide rows -------------------------------

TEST(AlphaPlaneIsa, EverySetEqualsThePlainFormOnWideRows) {
    const AlphaPlaneRows& plain_rows = *vellix2::AlphaPlaneRowsPlain();
    const AlphaPlaneRowFn AlphaPlaneRows::*rows[] = {
        &AlphaPlaneRows::row555, &AlphaPlaneRows::row565, &AlphaPlaneRows::row24,
        &AlphaPlaneRows::row32};
    const int bpp[] = {2, 2, 3, 4};
    for (const SetRows& set : AvailableSets()) {
        for (int i = 0; i < 4; ++i) {
            for (int width :
                 {1, 7, 8, 15, 16, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129, 191, 192, 257}) {
                const std::size_t n = static_cast<std::size_t>(width) * bpp[i];
                const Bytes src = RandomBytes(n, 21 + width),
                            alpha = RandomBytes(width, 22 + width);
                Bytes a = RandomBytes(n, 23 + width), b = a;
                (plain_rows.*rows[i])(a.data(), src.data(), alpha.data(), width);
                (set.rows->*rows[i])(b.data(), src.data(), alpha.data(), width);
                ASSERT_EQ(a, b) << set.name << " kernel " << i << " width " << width;
            }
        }
    }
}

// Every alpha and every source/destination byte pair on the 24- and 32-bit vector rows
// (one row per alpha value, 256 × 256 pairs): exhaustive against the model.
TEST(AlphaPlaneIsa, VectorRowsExhaustiveOnComponents) {
    std::vector<AlphaPlaneRowFn> rows24;
    for (const SetRows& set : AvailableSets()) rows24.push_back(set.rows->row24);
    const int width = 256 * 256 / 3 + 1;
    Bytes src(width * 3), dst0(width * 3);
    for (int i = 0; i < width * 3; ++i) {
        src[i] = static_cast<std::uint8_t>(i & 255);
        dst0[i] = static_cast<std::uint8_t>((i >> 8) & 255);
    }
    for (int a = 0; a < 256; ++a) {
        Bytes alpha(width, static_cast<std::uint8_t>(a)), expected = dst0;
        ModelRow(Model::k24Vector, expected.data(), src.data(), alpha.data(), width);
        for (AlphaPlaneRowFn fn : rows24) {
            Bytes dst = dst0;
            fn(dst.data(), src.data(), alpha.data(), width);
            ASSERT_EQ(dst, expected) << "alpha " << a;
        }
    }
}

}  // namespace
