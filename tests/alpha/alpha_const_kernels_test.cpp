// Constant-alpha kernels against a scalar model written here, on plain memory with guard
// bytes around every image: worked examples as tables, then random images for every width
// from 1 to 70, odd pitches, shared and separate second images and every key position.
#include "alpha/kernels/alpha_const_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "alpha/alpha_const_model.h"
#include "kernels/set_walk.h"
#include "support/test_surfaces.h"

namespace {

using vellix2::AlphaConstRows;

using namespace acmodel;

// Puts the pixel together byte by byte, lowest first, so it works at odd addresses and does not
// depend on the host's byte order.
std::uint32_t Read(const std::uint8_t* p, int bpp) {
    std::uint32_t v = 0;
    for (int k = 0; k < bpp; ++k) v |= static_cast<std::uint32_t>(p[k]) << (8 * k);
    return v;
}
// The inverse of Read; bits of v above bpp bytes are dropped.
void Write(std::uint8_t* p, int bpp, std::uint32_t v) {
    for (int k = 0; k < bpp; ++k) p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// ------------------------------------------------------------------ images with guards

struct Image {
    // Bytes kept before the first row and after the last one. They lie inside `mem`, so a kernel
    // that strays a little writes over known values that CheckRun compares, not over foreign
    // memory.
    static constexpr int kGuard = 40;
    int w, h, bpp;
    // Distance between rows in bytes, including the padding, which belongs to no pixel and must
    // survive a run.
    std::ptrdiff_t pitch;
    std::vector<std::uint8_t> mem;
    Image(int width, int height, int bytes, int pad, vxtest::Rng& rng)
        : w(width), h(height), bpp(bytes), pitch(width * bytes + pad) {
        mem.resize(2 * kGuard + static_cast<std::size_t>(pitch) * height);
        // Guards and padding receive random bytes as well as the pixels, so a stray write is
        // unlikely to go unnoticed by storing the value already there.
        for (auto& b : mem) b = rng.Byte();
    }
    // Skips the front guard, then j rows and i pixels. With five 24-bit pixels and a pad of 1 the
    // pitch is 16, and pixel (2, 1) lies at 40 + 16 + 6 = 62.
    std::uint8_t* at(int i, int j) { return mem.data() + kGuard + j * pitch + i * bpp; }
    const std::uint8_t* at(int i, int j) const { return mem.data() + kGuard + j * pitch + i * bpp; }
    std::uint32_t get(int i, int j) const { return Read(at(i, j), bpp); }
    void set(int i, int j, std::uint32_t v) { Write(at(i, j), bpp, v); }
};

// ------------------------------------------------------------------ kernels under test

using RunFn =
    std::function<void(std::uint8_t*, std::ptrdiff_t, const std::uint8_t*, std::ptrdiff_t,
                       const std::uint8_t*, std::ptrdiff_t, int, int, int, std::uint32_t)>;

// One kernel under a common signature, with what the model needs to predict it: the layout, the
// arithmetic family and whether it tests a key. The tests loop over lists of these and need no
// code per kernel.
struct Kernel {
    std::string name;
    Layout layout;
    Family family;
    bool keyed;
    RunFn run;
};

// Gives a kernel without a key parameter the common signature by accepting the key and dropping
// it.
template <class Fn>
RunFn Unkeyed(Fn fn) {
    return [fn](std::uint8_t* d, std::ptrdiff_t dp, const std::uint8_t* s, std::ptrdiff_t sp,
                const std::uint8_t* b, std::ptrdiff_t bp, int w, int h, int a,
                std::uint32_t) { fn(d, dp, s, sp, b, bp, w, h, a); };
}

std::vector<Kernel> PlainKernels() {
    using namespace vellix2;
    return {
        {"AlphaConst8", Layout::P8, Family::Dither, false, Unkeyed(AlphaConst8)},
        {"AlphaConst8Keyed", Layout::P8, Family::Dither, true, AlphaConst8Keyed},
        {"AlphaConst555", Layout::RGB555, Family::Table, false, Unkeyed(AlphaConst555)},
        {"AlphaConst555Keyed", Layout::RGB555, Family::Table, true, AlphaConst555Keyed},
        {"AlphaConst565", Layout::RGB565, Family::Table, false, Unkeyed(AlphaConst565)},
        {"AlphaConst565Keyed", Layout::RGB565, Family::Table, true, AlphaConst565Keyed},
        {"AlphaConst24", Layout::RGB24, Family::Table, false, Unkeyed(AlphaConst24)},
        {"AlphaConst24Keyed", Layout::RGB24, Family::Table, true, AlphaConst24Keyed},
        {"AlphaConst32", Layout::RGB32, Family::Table, false, Unkeyed(AlphaConst32)},
        {"AlphaConst32Keyed", Layout::RGB32, Family::Table, true, AlphaConst32Keyed},
    };
}

std::vector<Kernel> VectorKernels(const AlphaConstRows& t, const std::string& isa) {
    auto row24 = t.AlphaConst24KeyedMMXRow;
    RunFn rows = [row24](std::uint8_t* d, std::ptrdiff_t dp, const std::uint8_t* s,
                         std::ptrdiff_t sp, const std::uint8_t* b, std::ptrdiff_t bp, int w, int h,
                         int a, std::uint32_t key) {
        for (int j = 0; j < h; ++j, d += dp, s += sp, b += bp) row24(d, s, b, w, a, key);
    };
    return {
        {isa + ".AlphaConst555MMX", Layout::RGB555, Family::Vector, false,
         Unkeyed(t.AlphaConst555MMX)},
        {isa + ".AlphaConst555KeyedMMX", Layout::RGB555, Family::Vector, true,
         t.AlphaConst555KeyedMMX},
        {isa + ".AlphaConst565MMX", Layout::RGB565, Family::Vector, false,
         Unkeyed(t.AlphaConst565MMX)},
        {isa + ".AlphaConst565KeyedMMX", Layout::RGB565, Family::Vector, true,
         t.AlphaConst565KeyedMMX},
        {isa + ".AlphaConst24MMX", Layout::RGB24, Family::Vector, false,
         Unkeyed(t.AlphaConst24MMX)},
        {isa + ".AlphaConst24KeyedMMXRow", Layout::RGB24, Family::Vector, true, rows},
        {isa + ".AlphaConst32MMX", Layout::RGB32, Family::Vector, false,
         Unkeyed(t.AlphaConst32MMX)},
        {isa + ".AlphaConst32KeyedMMX", Layout::RGB32, Family::Vector, true,
         t.AlphaConst32KeyedMMX},
    };
}

// The kernel sets under test: the kernels of the closed gate (dither and difference
// table), then the vector family of each instruction set. A set the processor or the
// build lacks has no table; its tests are reported as skipped.
constexpr const char* kGateClosed = "gate_closed";

const AlphaConstRows* VectorTable(const std::string& set) {
    for (const vxtest::TierCase& c : vxtest::kTierCases)
        if (set == c.name) return vellix2::AlphaConstRowsGetters(c.tier);
    return nullptr;
}

std::vector<const char*> KernelSetNames() {
    std::vector<const char*> names = {kGateClosed};
    for (const vxtest::TierCase& c : vxtest::kTierCases) names.push_back(c.name);
    return names;
}

class KernelSet : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!IsGateClosed() && !VectorTable(GetParam()))
            GTEST_SKIP() << "processor or build lacks " << GetParam()
                         << ": these kernels were not run";
    }
    bool IsGateClosed() const { return GetParam() == std::string(kGateClosed); }
    std::vector<Kernel> Kernels() const {
        return IsGateClosed() ? PlainKernels()
                              : VectorKernels(*VectorTable(GetParam()), GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(AlphaConstKernels, KernelSet, ::testing::ValuesIn(KernelSetNames()),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------------ one checked run

struct Case {
    // One run's settings. The key is passed along even for unkeyed kernels, whose wrapper drops
    // it.
    int width, height, alpha;
    bool shared;  // second image is the destination
    std::uint32_t key;
};

// Runs the kernel on dst/src/second (second ignored when shared) and checks every byte of
// the destination memory, guards and padding included, against the model.
void CheckRun(const Kernel& k, const Case& c, Image& dst, Image& src, Image& second) {
    // Copied before the run, because the kernel overwrites `dst` and, when the second image is
    // shared, its own second input with it.
    const Image before = dst;
    // When shared, this refers to `dst` itself, so the kernel receives the same address and pitch
    // twice, as in a blit without a second surface.
    Image& sec = c.shared ? dst : second;
    const Image sec_before = sec;
    k.run(dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch, sec.at(0, 0), sec.pitch, c.width,
          c.height, c.alpha, c.key);

    // Starts as the old memory and gets just the model's pixels written into it, so any other byte
    // the kernel changed shows up as a difference.
    Image expect = before;
    const Layout l = k.layout;
    // The model reads the second image as it was before the run; the live one may already hold
    // blended pixels.
    const Image& sb = c.shared ? before : sec_before;
    if (k.family == Family::Dither) {
        ModelDither(
            c.width, c.height, c.alpha, k.keyed, c.key, [&](int i, int j) { return src.get(i, j); },
            [&](int i, int j) { return sb.get(i, j); },
            [&](int i, int j, std::uint32_t v) { expect.set(i, j, v); });
    } else {
        for (int j = 0; j < c.height; ++j)
            for (int i = 0; i < c.width; ++i)
                expect.set(i, j,
                           ModelPixel(l, k.family, k.keyed, src.get(i, j), sb.get(i, j),
                                      before.get(i, j), c.alpha, c.key));
    }
    const std::string what =
        k.name + " w=" + std::to_string(c.width) + " h=" + std::to_string(c.height) +
        " alpha=" + std::to_string(c.alpha) + (c.shared ? " shared" : " separate");
    for (std::size_t n = 0; n < dst.mem.size(); ++n) {
        if (dst.mem[n] != expect.mem[n]) {
            // Counted from the first pixel, so a hit in the front guard comes out negative: byte
            // 38 of the memory is reported as offset -2.
            const long off = static_cast<long>(n) - Image::kGuard;
            ADD_FAILURE() << what << ": byte " << off << " (row " << off / dst.pitch << ", byte "
                          << off % dst.pitch << ") is " << int(dst.mem[n]) << ", expected "
                          << int(expect.mem[n]);
            // One mismatch is enough; a kernel that goes wrong would otherwise report thousands of
            // bytes.
            return;
        }
    }
    // A separate second image is input only and must come back unchanged, guards included.
    if (!c.shared) {
        EXPECT_EQ(second.mem, sec_before.mem) << what << ": second image changed";
    }
}

// A key of the layout, and source pixels set to it (and to near misses) at random.
std::uint32_t PickKey(Layout l, vxtest::Rng& rng) {
    switch (l) {
        case Layout::P8:
            return rng.Byte();
        case Layout::RGB555:
        case Layout::RGB565:
            // All 16 bits are random, so a 5-5-5 key may have bit 15 set, which takes part in the
            // comparison.
            return rng.Next() & 0xFFFF;
        case Layout::RGB24:
        case Layout::RGB32:
            // The top byte stays 0, because a key with bits above 24 matches no pixel; WideKeys
            // covers that case.
            return rng.Next() & 0xFFFFFF;
    }
    return 0;
}

void Sprinkle(Layout l, Image& src, int w, int h, std::uint32_t key, vxtest::Rng& rng) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Of the eight values, 0 to 2 write the key, 3 writes a near miss and 4 to 7 leave the
            // random pixel: about 3/8, 1/8 and 1/2 of the image.
            const std::uint32_t r = rng.Next() % 8;
            std::uint32_t v = key;
            if (l == Layout::RGB32) v |= rng.Next() & 0xFF000000u;  // fourth byte is ignored
            if (r < 3) {
                src.set(i, j, v);
            } else if (r == 3) {  // one bit off the key
                // The flipped bit stays within the low three bytes. In a 32-bit pixel a flip in
                // the fourth byte would still match the key and be no near miss.
                src.set(i, j, v ^ (1u << (rng.Next() % (8 * std::min(Bpp(l), 3)))));
            }
        }
}

// Both ends, the middle, and values on either side of a dither step: 15 is level 0, 16 and 17 are
// level 1, and 128 and 143 are both level 8.
const int kAlphas[] = {0, 1, 2, 15, 16, 17, 64, 100, 127, 128, 129, 143, 200, 254, 255};

// Every kernel, every width 1..70, heights 1 and 3, odd pitches, shared and separate second
// images (the separate one with a pitch of its own), random pixels and keys.
TEST_P(KernelSet, RandomImagesEveryWidth) {
    vxtest::Rng rng(7);
    for (const Kernel& k : Kernels()) {
        SCOPED_TRACE(k.name);
        const int bpp = Bpp(k.layout);
        for (int w = 1; w <= 70; ++w) {
            for (int h : {1, 3}) {
                for (int n = 0; n < 2; ++n) {
                    // Spreads the alphas without a loop over them. At w = 1, h = 1 the indices are
                    // 4 and 11, alphas 16 and 143. The terms h + 7n are 1, 3, 8 and 10, which
                    // cover each remainder by 3, so with w * 3 added all fifteen entries get used.
                    const int alpha = kAlphas[(w * 3 + h + n * 7) % 15];
                    for (bool shared : {true, false}) {
                        // The padding changes with the width, 1, 3 or 5 bytes here and 3 or 5 for
                        // the source, so a kernel that steps one image by another's pitch is
                        // likely to be caught.
                        Image dst(w, h, bpp, 1 + 2 * (w % 3), rng);
                        Image src(w, h, bpp, 3 + 2 * (w % 2), rng);
                        Image sec(w, h, bpp, 5, rng);
                        std::uint32_t key = PickKey(k.layout, rng);
                        if (k.keyed) Sprinkle(k.layout, src, w, h, key, rng);
                        CheckRun(k, {w, h, alpha, shared, key}, dst, src, sec);
                        // Stops at the first failing run, since the widths that follow would
                        // mostly repeat the same message.
                        if (::testing::Test::HasFailure()) return;
                    }
                }
            }
        }
    }
}

// Each pixel position of rows 1..70 wide as the one transparent pixel.
TEST_P(KernelSet, EveryKeyPosition) {
    vxtest::Rng rng(11);
    for (const Kernel& k : Kernels()) {
        if (!k.keyed) continue;
        SCOPED_TRACE(k.name);
        const int bpp = Bpp(k.layout);
        for (int w = 1; w <= 70; ++w) {
            for (int p = 0; p < w; ++p) {
                // Alternates between shared and separate as the position moves, and a given
                // position gets the other mode at the next width. This covers both without
                // doubling the runs.
                const bool shared = (p + w) % 2 == 0;
                Image dst(w, 2, bpp, 1, rng), src(w, 2, bpp, 3, rng), sec(w, 2, bpp, 7, rng);
                const std::uint32_t key = PickKey(k.layout, rng);
                // Random pixels can equal the key by chance, often so at 8 bits. They are moved
                // one bit away first, so that the pixel placed below is the one transparent pixel
                // of its row.
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < w; ++i)
                        if (Matches(k.layout, src.get(i, j), key)) src.set(i, j, key ^ 1);
                src.set(p, 0, key);
                // The second row mirrors the first: at w = 5 and p = 1 the transparent pixels are
                // column 1 and column 3. A kernel that carried its mask from row to row would
                // fail.
                src.set(w - 1 - p, 1, key);
                CheckRun(k, {w, 2, 200, shared, key}, dst, src, sec);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// Keys that only partly fit the layout: 16-bit kernels compare the low 16 bits; 8-bit,
// 24- and 32-bit kernels compare the whole key, so a wider key matches nothing.
TEST_P(KernelSet, WideKeys) {
    vxtest::Rng rng(5);
    for (const Kernel& k : Kernels()) {
        if (!k.keyed) continue;
        SCOPED_TRACE(k.name);
        const int bpp = Bpp(k.layout);
        const std::uint32_t base = PickKey(k.layout, rng);
        // The added bits lie above what the layout can hold, 0x100 at 8 bits and 0x1000000
        // elsewhere, with bit 31 on top. The low 16 bits stay equal to `base`, so the 16-bit
        // kernels still find their transparent pixels.
        const std::uint32_t key =
            base | (k.layout == Layout::P8 ? 0x100u : 0x1000000u) | 0x80000000u;
        Image dst(37, 3, bpp, 3, rng), src(37, 3, bpp, 1, rng), sec(37, 3, bpp, 1, rng);
        // Sprinkles the narrow key, not the widened one. An 8-, 24- or 32-bit kernel that cut the
        // key down to its pixel size would skip these pixels and fail.
        Sprinkle(k.layout, src, 37, 3, base, rng);
        for (bool shared : {true, false}) CheckRun(k, {37, 3, 77, shared, key}, dst, src, sec);
    }
}

// Alpha outside 0..255 acts as the nearest end of the range.
TEST_P(KernelSet, AlphaClamped) {
    vxtest::Rng rng(9);
    for (const Kernel& k : Kernels()) {
        SCOPED_TRACE(k.name);
        const int bpp = Bpp(k.layout);
        // Cutting alpha to eight bits would not pass for clamping: 256 would become 0 instead of
        // 255, and -1 would become 255 instead of 0.
        for (int alpha : {-1, -100000, 256, 511, 1 << 30}) {
            Image dst(19, 2, bpp, 1, rng), src(19, 2, bpp, 1, rng), sec(19, 2, bpp, 1, rng);
            CheckRun(k, {19, 2, alpha, false, PickKey(k.layout, rng)}, dst, src, sec);
        }
    }
}

// ------------------------------------------------------------------ worked examples

// One 8-bit component, table family versus vector family, on both byte layouts.
struct ComponentExample {
    // `table` and `vector` are the results expected from the two families for the same input.
    int alpha, source, second, table, vector;
};
// With d = source - second, the table column agrees with second + (d + 1) * alpha / 256, cut
// toward zero, and the vector column with second + floor(d * (alpha / 2) / 128), alpha / 2 being a
// whole number. For 0 over 255 at alpha 255, d = -255: the table gives 255 - 253 = 2 and the
// vector 255 - 254 = 1.
const ComponentExample kComponentExamples[] = {
    {64, 200, 100, 125, 125}, {128, 0, 255, 128, 127}, {255, 255, 0, 255, 253},
    {255, 0, 255, 2, 1},      {0, 17, 230, 230, 230},
};

TEST_P(KernelSet, ComponentExamples) {
    vxtest::Rng rng(3);
    for (const Kernel& k : Kernels()) {
        if (k.layout != Layout::RGB24 && k.layout != Layout::RGB32) continue;
        SCOPED_TRACE(k.name);
        const int bpp = Bpp(k.layout);
        for (const auto& e : kComponentExamples) {
            Image dst(5, 1, bpp, 0, rng), src(5, 1, bpp, 0, rng);
            for (int i = 0; i < 5; ++i) {
                // Sets the three colour bytes alone; in a 32-bit pixel the fourth byte stays
                // random and is not compared.
                std::memset(src.at(i, 0), e.source, 3);
                std::memset(dst.at(i, 0), e.second, 3);
            }
            // The destination doubles as the second image. The key has bits above 24, so it
            // matches no pixel and the keyed kernels must blend them all.
            k.run(dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch, dst.at(0, 0), dst.pitch, 5, 1,
                  e.alpha, 0xFFFFFFFF);
            const int want = k.family == Family::Table ? e.table : e.vector;
            for (int i = 0; i < 5; ++i)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(dst.at(i, 0)[c], want) << "alpha " << e.alpha << " pixel " << i;
        }
    }
}

// 16-bit pixels worked by hand (second image separate, one pixel repeated over width 5).
struct PixelExample {
    // An example applies to the kernels of this layout and family, keyed and unkeyed alike.
    Layout layout;
    Family family;
    int alpha;
    std::uint16_t source, second, result;
};
// In the third table case of 5-5-5, bit 15 and red together read 63 over 1. At alpha 128 that
// gives 1 + (62 + 1) * 128 / 256 = 1 + 31 = 32, stored as 0x8000. The last vector case has 31 over
// 0 in each component, giving 15, 15, 15 or 0x3DEF.
const PixelExample kPixelExamples[] = {
    // 5-6-5 white over black at alpha 128: table (d + 1) / 2 = 16, 32, 16; vector 15, 31, 15.
    {Layout::RGB565, Family::Table, 128, 0xFFFF, 0x0000, 0x8410},
    {Layout::RGB565, Family::Vector, 128, 0xFFFF, 0x0000, 0x7BEF},
    // black over white: table -15, -31, -15 -> 16, 32, 16; vector floor(-15.5) -> 15, 31, 15.
    {Layout::RGB565, Family::Table, 128, 0x0000, 0xFFFF, 0x8410},
    {Layout::RGB565, Family::Vector, 128, 0x0000, 0xFFFF, 0x7BEF},
    // 5-5-5 table red over six bits: bit 15 of the source travels with red.
    {Layout::RGB555, Family::Table, 255, 0x8000, 0x0000, 0x8000},
    {Layout::RGB555, Family::Table, 255, 0x7C00, 0x8000, 0x8000},
    {Layout::RGB555, Family::Table, 128, 0xFC00, 0x0400, 0x8000},
    {Layout::RGB555, Family::Table, 0, 0x1234, 0x8421, 0x8421},
    // the vector kernels blend five-bit red and write bit 15 as 0.
    {Layout::RGB555, Family::Vector, 255, 0x8000, 0x0000, 0x0000},
    {Layout::RGB555, Family::Vector, 0, 0x1234, 0x8421, 0x0421},
    {Layout::RGB555, Family::Vector, 128, 0x7FFF, 0x0000, 0x3DEF},
};

TEST_P(KernelSet, PixelExamples) {
    vxtest::Rng rng(4);
    for (const Kernel& k : Kernels()) {
        if (k.layout != Layout::RGB555 && k.layout != Layout::RGB565) continue;
        SCOPED_TRACE(k.name);
        for (const auto& e : kPixelExamples) {
            if (e.layout != k.layout || e.family != k.family) continue;
            Image dst(5, 1, 2, 0, rng), src(5, 1, 2, 0, rng), sec(5, 1, 2, 0, rng);
            for (int i = 0; i < 5; ++i) {
                src.set(i, 0, e.source);
                sec.set(i, 0, e.second);
            }
            // The 16-bit kernels compare the low 16 bits, so this key acts as 0xABCD, which is
            // none of the example sources.
            k.run(dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch, sec.at(0, 0), sec.pitch, 5, 1,
                  e.alpha, 0x1ABCD);  // matches no pixel here
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(dst.get(i, 0), e.result)
                    << std::hex << "alpha " << std::dec << e.alpha << " src " << std::hex
                    << e.source << " second " << e.second;
        }
    }
}

// Transparent pixels: the plain kernels skip them, the vector kernels write the second
// pixel (which differs when the second image is not the destination).
TEST_P(KernelSet, TransparentPixelPlainSkipsVectorWritesSecond) {
    vxtest::Rng rng(8);
    for (const Kernel& k : Kernels()) {
        if (!k.keyed || k.layout != Layout::RGB32) continue;
        SCOPED_TRACE(k.name);
        Image dst(6, 1, 4, 0, rng), src(6, 1, 4, 0, rng), sec(6, 1, 4, 0, rng);
        for (int i = 0; i < 6; ++i) {
            dst.set(i, 0, 0x11223344);
            // Pixel 2 is the transparent one: its fourth byte, 0xAB, differs from the key's but is
            // not compared. The others are opaque white.
            src.set(i, 0, i == 2 ? 0xAB00FF00 : 0x00FFFFFF);
            sec.set(i, 0, 0x55667788);
        }
        k.run(dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch, sec.at(0, 0), sec.pitch, 6, 1, 0,
              0x00FF00);
        // Both results keep the destination's fourth byte, 0x11. What differs is the colour: the
        // plain kernel leaves 0x223344, and the vector kernel takes 0x667788 from the second
        // image.
        EXPECT_EQ(dst.get(2, 0), k.family == Family::Table ? 0x11223344u : 0x11667788u);
        EXPECT_EQ(dst.get(3, 0), 0x11667788u);  // alpha 0: second colours, own fourth byte
    }
}

// ------------------------------------------------------------------ ordered dither

// 'S' where the destination takes the source byte, 'B' the second byte, '.' unchanged.
std::vector<std::string> DitherPattern(bool keyed, int w, int h, int alpha,
                                       const std::vector<std::string>& transparent = {}) {
    // Source, second and destination hold 10, 20 and 30, and transparent pixels hold the key 99,
    // so each output byte tells where it came from. The three images have different pitches.
    vxtest::Rng rng(1);
    Image dst(w, h, 1, 3, rng), src(w, h, 1, 1, rng), sec(w, h, 1, 2, rng);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            src.set(i, j, 10);
            sec.set(i, j, 20);
            dst.set(i, j, 30);
            if (!transparent.empty() && transparent[j][i] == 'k') src.set(i, j, 99);
        }
    if (keyed) {
        vellix2::AlphaConst8Keyed(dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch, sec.at(0, 0),
                                  sec.pitch, w, h, alpha, 99);
    } else {
        vellix2::AlphaConst8(dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch, sec.at(0, 0),
                             sec.pitch, w, h, alpha);
    }
    std::vector<std::string> out(h, std::string(w, '?'));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint32_t v = dst.get(i, j);
            // A '?' stands for a byte that is none of the three values, so an unexpected write
            // does not pass for one of the sources.
            out[j][i] = v == 10 ? 'S' : v == 20 ? 'B' : v == 30 ? '.' : '?';
        }
    return out;
}

TEST(AlphaConst8, CheckerboardAtLevel8) {
    const std::vector<std::string> board = {"SBSBSBSB", "BSBSBSBS", "SBSBSBSB", "BSBSBSBS",
                                            "SBSBSBSB"};
    EXPECT_EQ(DitherPattern(false, 8, 5, 128), board);
    // Both alphas divide by 16 to level 8; 144 would be the first of level 9.
    EXPECT_EQ(DitherPattern(false, 8, 5, 143), board);
}

// Alpha 255 is level 15 of 16, so one position in each 4 x 4 block, column 0 of row 3, still takes
// the second image. At 8 bits full alpha is therefore not a plain copy.
TEST(AlphaConst8, Alpha255KeepsOneSecondPixelPerBlock) {
    // Not numbered
    EXPECT_EQ(DitherPattern(false, 8, 4, 255),
              (std::vector<std::string>{"SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "BSSSBSSS"}));
}

TEST(AlphaConst8, Level1AndLevel0) {
    // Level 1 picks the source at one position of the 4 x 4 block, its top left corner. Row 4
    // shows it again because the pattern repeats after four rows.
    EXPECT_EQ(DitherPattern(false, 4, 6, 16),
              (std::vector<std::string>{"SBBB", "BBBB", "BBBB", "BBBB", "SBBB", "BBBB"}));
    EXPECT_EQ(DitherPattern(false, 4, 2, 15), (std::vector<std::string>{"BBBB", "BBBB"}));
}

// The column runs on from row to row: width 3 at level 8 starts row 1 at column 3 and
// row 2 at column 2 (reset per row would give SBS, BSB, SBS).
TEST(AlphaConst8, ColumnNotResetPerRow) {
    // The columns run 0 1 2, then 3 0 1, then 2 3 0. Even rows take the source on even columns and
    // odd rows on odd ones, so each row comes out as SBS.
    EXPECT_EQ(DitherPattern(false, 3, 3, 128), (std::vector<std::string>{"SBS", "SBS", "SBS"}));
}

// Transparent pixels are skipped and do not advance the column.
TEST(AlphaConst8Keyed, TransparentPixelsHoldTheColumn) {
    // In row 0 the pixel after the gap is still column 1, hence B, and the row ends with the
    // counter at 3. Row 1 skips two pixels, then starts at column 3, which on an odd row gives S;
    // the later gap holds the counter at 1 in the same way.
    const std::vector<std::string> keys = {"-k------", "kk--k---"};
    EXPECT_EQ(DitherPattern(true, 8, 2, 128, keys),
              (std::vector<std::string>{"S.BSBSBS", "..SB.SBS"}));
    // A key above 255 matches no byte.
    vxtest::Rng rng(2);
    Image dst(4, 1, 1, 0, rng), src(4, 1, 1, 0, rng);
    // The source byte 0x63 is the low byte of the key 0x163. If the key were cut to eight bits,
    // the pixels would count as transparent and the destination would stay 1.
    for (int i = 0; i < 4; ++i) src.set(i, 0, 0x63), dst.set(i, 0, 1);
    vellix2::AlphaConst8Keyed(dst.at(0, 0), 4, src.at(0, 0), 4, dst.at(0, 0), 4, 4, 1, 255, 0x163);
    EXPECT_EQ(dst.get(0, 0), 0x63u);
}

// ------------------------------------------------------------------ instruction sets agree

// Each wider build against SSE2 on wider rows than the model tests use.
class WiderBuild : public ::testing::TestWithParam<const char*> {};

TEST_P(WiderBuild, EqualsSse2) {
    const AlphaConstRows* sse2 = vellix2::AlphaConstRowsSse2();
    const AlphaConstRows* wide = VectorTable(GetParam());
    if (!sse2 || !wide) GTEST_SKIP() << "processor lacks SSE2 or " << GetParam();
    const auto a = VectorKernels(*sse2, "sse2"), b = VectorKernels(*wide, GetParam());
    vxtest::Rng rng(21);
    for (std::size_t n = 0; n < a.size(); ++n) {
        SCOPED_TRACE(b[n].name);
        const int bpp = Bpp(a[n].layout);
        for (int w : {1, 4, 5, 9, 16, 31, 33, 64, 97, 128, 131, 200, 301}) {
            for (bool shared : {true, false}) {
                const int alpha = static_cast<int>(rng.Next() % 256);
                Image dst(w, 5, bpp, 7, rng), src(w, 5, bpp, 3, rng), sec(w, 5, bpp, 1, rng);
                const std::uint32_t key = PickKey(a[n].layout, rng);
                Sprinkle(a[n].layout, src, w, 5, key, rng);
                Image d1 = dst, d2 = dst;
                Image& s1 = shared ? d1 : sec;
                Image& s2 = shared ? d2 : sec;
                a[n].run(d1.at(0, 0), d1.pitch, src.at(0, 0), src.pitch, s1.at(0, 0), s1.pitch, w,
                         5, alpha, key);
                b[n].run(d2.at(0, 0), d2.pitch, src.at(0, 0), src.pitch, s2.at(0, 0), s2.pitch, w,
                         5, alpha, key);
                EXPECT_EQ(d1.mem, d2.mem) << "width " << w << (shared ? " shared" : "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AlphaConstKernels, WiderBuild, ::testing::Values("avx2", "avx512"),
                         [](const auto& info) { return std::string(info.param); });

// The table the library uses is the one of the last set of the list the processor and
// the build have.
TEST(AlphaConstKernels, DispatchPicksTheBestSet) {
    const AlphaConstRows* want = vellix2::AlphaConstRowsPlain();
    for (const vxtest::TierCase& c : vxtest::kTierCases)
        if (const AlphaConstRows* rows = vellix2::AlphaConstRowsGetters(c.tier)) want = rows;
    EXPECT_EQ(&vellix2::ChooseAlphaConstRows(), want);
}

}  // namespace
