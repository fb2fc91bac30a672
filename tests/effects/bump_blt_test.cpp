// BumpBlt through the DirectDraw interface: placement and clipping, the kernel chosen by
// pixel size, width and layout, the 8-bit palette tables and their rebuild rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <vellix2/surface_wrapper.h>

#include "bump_model.h"
#include "effects/bump_palette.h"
#include "support/test_surfaces.h"

namespace {

using namespace bumpmodel;
using vxtest::Fmt;
using vxtest::SurfacePtr;

// Writes the bytes of an 8-bit surface, row by row.
void FillBytes(IDirectDrawSurface2* s, const std::vector<std::uint8_t>& bytes, int w, int h) {
    // The bytes must hold w * h values with no gaps between rows.
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    // A fatal assertion needs a void function and leaves just this helper, so the caller carries
    // on after a failed lock.
    ASSERT_GE(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), 0);
    // Rows are copied one at a time because the surface pitch may be larger than w.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(d.lpSurface) + y * d.lPitch, &bytes[y * w],
                    static_cast<std::size_t>(w));
    s->Unlock(d.lpSurface);
}

// The map's bytes also go to the caller, which needs them to compute the expected picture. The
// same seed gives the same map again.
SurfacePtr MakeMap(int w, int h, std::vector<std::uint8_t>* bytes, std::uint32_t seed) {
    SurfacePtr map = vxtest::CreateSurface(w, h, Fmt::P8);
    vxtest::Rng rng(seed);
    bytes->resize(static_cast<std::size_t>(w * h));
    for (auto& b : *bytes) b = rng.Byte();
    FillBytes(map.get(), *bytes, w, h);
    return map;
}

// With one value everywhere, equal destination pixels must all change alike, so a single expected
// value covers the whole row.
SurfacePtr MakeUniformMap(int w, int h, std::uint8_t value) {
    SurfacePtr map = vxtest::CreateSurface(w, h, Fmt::P8);
    FillBytes(map.get(), std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), value), w, h);
    return map;
}

// RECT has no comparison operator of its own.
bool Equal(const RECT& r, LONG l, LONG t, LONG rr, LONG b) {
    return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

struct PlaceCase {
    int x, y;
    // When a flag is false a null pointer is passed and the rectangle beside it is ignored.
    bool has_src;
    RECT src;
    bool has_clip;
    RECT clip;
    RECT want_dest, want_src;  // want_src empty: nothing drawn
};

TEST(BumpBlt, PlacesClipsAndReportsTheDestination) {
    // The second case places the 10x6 map at (-3, 4), covering x -3 to 7 and y 4 to 10. The 16x8
    // surface cuts this to {0, 4, 7, 8}, and the source start moves by the same 3 columns. In the
    // fifth, the source is first cut to the map, {0, 0, 3, 6}, without shifting the destination
    // from (14, 5); the surface edge then leaves 2 by 3 pixels.
    const PlaceCase cases[] = {
        {3, 1, false, {}, false, {}, {3, 1, 13, 7}, {0, 0, 10, 6}},
        {-3, 4, false, {}, false, {}, {0, 4, 7, 8}, {3, 0, 10, 4}},
        {10, 0, true, {2, 1, 9, 5}, false, {}, {10, 0, 16, 4}, {2, 1, 8, 5}},
        {0, 0, false, {}, true, {5, 2, 9, 6}, {5, 2, 9, 6}, {5, 2, 9, 6}},
        {14, 5, true, {-4, -4, 3, 20}, false, {}, {14, 5, 16, 8}, {0, 0, 2, 3}},
        {0, 0, true, {4, 0, 5, 6}, false, {}, {0, 0, 1, 6}, {4, 0, 5, 6}},  // width 1: plain
        {20, 0, false, {}, false, {}, {0, 0, 16, 0}, {0, 0, 0, 0}},         // wholly outside
    };
    std::vector<std::uint8_t> map_bytes;
    SurfacePtr map = MakeMap(10, 6, &map_bytes, 21);
    int n = 0;
    for (const PlaceCase& c : cases) {
        SurfacePtr dst = vxtest::CreateSurface(16, 8, Fmt::RGB32);
        vxtest::FillRandom(dst.get(), 100 + static_cast<std::uint32_t>(n++));
        // The expected picture starts as a copy of the random background. Comparing whole pictures
        // later therefore also catches a pixel changed outside the destination rectangle.
        std::vector<std::uint8_t> want = vxtest::Snapshot(dst.get());
        const RECT& d = c.want_dest;
        const RECT& s = c.want_src;
        const int w = s.right - s.left;
        // The choice depends on the width left after clipping, not on the map's width. The
        // one-column source gets the plain kernel even when the gate is open.
        const bool vector = CSurfaceWrapper::UseMMX() && w > 1;
        for (int j = 0; j < s.bottom - s.top; ++j)
            for (int i = 0; i < w; ++i) {
                // The snapshot has no padding between rows, so a row is exactly 16 * 4 bytes. The
                // map's bytes are likewise 10 to a row.
                std::uint8_t* px = &want[((d.top + j) * 16 + d.left + i) * 4];
                const int m = map_bytes[(s.top + j) * 10 + s.left + i];
                if (vector)
                    ModelVectorPixel(Layout::k32, px, ModelT(60, m));
                else
                    ModelPlainBytes(px, 4, 60, m);
            }

        CSurfaceWrapper wrapper(dst.get());
        // Starts with values that no case expects, so a call that leaves the out rectangle
        // unwritten fails. The case wholly outside must also return S_OK and report the empty {0,
        // 0, 16, 0}.
        RECT src = c.src, clip = c.clip, out = {-1, -1, -1, -1};
        EXPECT_EQ(wrapper.BumpBlt(c.x, c.y, map.get(), c.has_src ? &src : nullptr, 60,
                                  c.has_clip ? &clip : nullptr, &out),
                  S_OK);
        EXPECT_TRUE(Equal(out, d.left, d.top, d.right, d.bottom))
            << "case " << n << ": " << out.left << "," << out.top << "," << out.right << ","
            << out.bottom;
        EXPECT_EQ(vxtest::Snapshot(dst.get()), want) << "case " << n;
        // Both locks must be gone after each case, including the one that draws nothing.
        EXPECT_FALSE(vxtest::IsLocked(dst.get()));
        EXPECT_FALSE(vxtest::IsLocked(map.get()));
    }
}

TEST(BumpBlt, NullMapFailsAndLeavesTheOutRectangle) {
    SurfacePtr dst = vxtest::CreateSurface(8, 8, Fmt::RGB24);
    CSurfaceWrapper wrapper(dst.get());
    RECT out = {1, 2, 3, 4};
    EXPECT_EQ(wrapper.BumpBlt(0, 0, nullptr, nullptr, 50, nullptr, &out), E_FAIL);
    // On failure the caller's rectangle keeps its old values, so it says nothing about what was
    // drawn.
    EXPECT_TRUE(Equal(out, 1, 2, 3, 4));
}

// One pixel value, before and after, in the plain kernel and in the vector kernel; the
// frame takes the vector kernel when the gate is open and the width is past the minimum.
struct ChoiceCase {
    Fmt fmt;
    int width, strength, map;
    // Whole pixel values. Where plain and vector differ, the value found in the surface tells
    // which kernel ran.
    DWORD before, plain, vector;
};

// The caller states whether the gate is open, so the same table serves both the current gate and a
// closed one.
void CheckChoice(const ChoiceCase& c, bool gate_open) {
    SurfacePtr dst = vxtest::CreateSurface(c.width, 1, c.fmt);
    for (int x = 0; x < c.width; ++x) vxtest::SetPixelValue(dst.get(), x, 0, c.before);
    SurfacePtr map = MakeUniformMap(c.width, 1, static_cast<std::uint8_t>(c.map));
    CSurfaceWrapper wrapper(dst.get());
    ASSERT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, c.strength, nullptr, nullptr), S_OK);
    // Two-byte pixels need a width of 4 for the vector kernel, the others a width of 2. For
    // example, 5-5-5 at width 3 expects the plain red 13, and at width 4 the vector red 14.
    const int minimum = vxtest::BytesPerPixel(c.fmt) == 2 ? 4 : 2;
    const DWORD want = gate_open && c.width >= minimum ? c.vector : c.plain;
    for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(vxtest::GetPixelValue(dst.get(), x, 0), want)
            << vxtest::FormatName(c.fmt) << " width " << c.width << " map " << c.map;
}

// In the byte layouts 0x64 is 100, so +73 gives 173 (0xAD) and +72 gives 172 (0xAC). The fourth
// byte of the 32-bit rows goes from 0x10 to 0x58, which is 16 + 72 = 88. The same settings appear
// at widths on both sides of the minimum, so the width alone decides between the two results.
const ChoiceCase kChoiceCases[] = {
    // 24 bits, strength 50, map 201: plain +73, vector +72.
    {Fmt::RGB24, 1, 50, 201, 0x646464, 0xADADAD, 0xACACAC},
    {Fmt::RGB24, 2, 50, 201, 0x646464, 0xADADAD, 0xACACAC},
    {Fmt::RGB24, 3, 30, 200, 0x646464, 0x8F8F8F, 0x8E8E8E},
    // 32 bits: the plain kernel keeps the fourth byte, the vector kernel moves it.
    {Fmt::RGB32, 1, 50, 200, 0x10646464, 0x10ACACAC, 0x10ACACAC},
    {Fmt::RGB32, 2, 50, 200, 0x10646464, 0x10ACACAC, 0x58ACACAC},
    // 5-5-5, strength 50, map 160: plain red 10 → 13, vector 14.
    {Fmt::RGB555, 3, 50, 160, (10 << 10) | (10 << 5) | 10, (13 << 10) | (13 << 5) | 13,
     (14 << 10) | (14 << 5) | 14},
    {Fmt::RGB555, 4, 50, 160, (10 << 10) | (10 << 5) | 10, (13 << 10) | (13 << 5) | 13,
     (14 << 10) | (14 << 5) | 14},
    // Map 128: the plain kernel leaves the top bit, the vector 5-5-5 kernel clears it.
    {Fmt::RGB555, 4, 50, 128, 0x8000 | 0x1234, 0x8000 | 0x1234, 0x1234},
    // 5-6-5 (a 0x7E0 mask), strength 100, map 255: plain green +62, vector reaches 63.
    {Fmt::RGB565, 5, 100, 255, (16 << 11) | 1, (31 << 11) | (62 << 5) | 31, 0xFFFF},
    {Fmt::RGB565, 3, 100, 255, (16 << 11) | 1, (31 << 11) | (62 << 5) | 31, 0xFFFF},
};

TEST(BumpBlt, ChoosesTheKernelByWidthAndLayout) {
    // Takes the gate as it finds it, so the test also holds on a processor without MMX.
    for (const ChoiceCase& c : kChoiceCases) CheckChoice(c, CSurfaceWrapper::UseMMX());
}

#if GTEST_HAS_DEATH_TEST
// The gate is closed in the child process that runs the statement, so it stays as it was for the
// other tests. Failures in the child reach the parent through its exit code: 0 means every case
// passed.
TEST(BumpBltDeathTest, ClosedGateTakesThePlainKernels) {
    EXPECT_EXIT(
        {
            CSurfaceWrapper::DisableMMX();
            for (const ChoiceCase& c : kChoiceCases) CheckChoice(c, false);
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

TEST(BumpBlt, SixteenBitsWithoutAFieldIsRefusedByThePlainKernel) {
    SurfacePtr dst;
    try {
        // Width 3 is below the 16-bit minimum of 4, so the plain kernel is chosen whatever the
        // gate says. The green mask is 0.
        dst = vxtest::CreateSurfaceWithMasks(3, 2, 16, 0xF800, 0, 0x001F);
    } catch (const std::exception&) {
        GTEST_SKIP() << "the platform refuses a 16-bit format without green";
    }
    vxtest::FillRandom(dst.get(), 3);
    const std::vector<std::uint8_t> before = vxtest::Snapshot(dst.get());
    SurfacePtr map = MakeUniformMap(3, 2, 200);
    CSurfaceWrapper wrapper(dst.get());
    EXPECT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, 50, nullptr, nullptr), E_FAIL);
    // The refusal must come before a pixel is written, and both surfaces must be unlocked on this
    // path too.
    EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
    EXPECT_FALSE(vxtest::IsLocked(dst.get()));
    EXPECT_FALSE(vxtest::IsLocked(map.get()));
}

// ---- 8 bits ----

void ReadPalette(IDirectDrawSurface2* s, PALETTEENTRY pal[256]) {
    // GetPalette hands out a reference, which is released once the entries have been copied.
    IDirectDrawPalette* p = nullptr;
    ASSERT_EQ(s->GetPalette(&p), S_OK);
    ASSERT_EQ(p->GetEntries(0, 0, 256, pal), S_OK);
    p->Release();
}

// The display's palette; false where the display has none (true-colour modes).
bool ReadSystemPalette(PALETTEENTRY pal[256]) {
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc) return false;
    // The call returns 0 on a display without a palette, so a full count of 256 is the sign that
    // there is one.
    const UINT n = GetSystemPaletteEntries(dc, 0, 256, pal);
    DeleteDC(dc);
    return n == 256;
}

// The caller owns the returned reference and must release it.
IDirectDrawPalette* MakePalette(int seed) {
    PALETTEENTRY e[256];
    vxtest::Rng rng(static_cast<std::uint32_t>(seed));
    for (auto& p : e) p = {rng.Byte(), rng.Byte(), rng.Byte(), 0};
    IDirectDrawPalette* pal = nullptr;
    // Without DDPCAPS_ALLOW256 DirectDraw keeps entries 0 and 255 as black and white, and the
    // random colours there would be lost.
    EXPECT_EQ(
        vxtest::TestDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e, &pal, nullptr),
        S_OK);
    return pal;
}

// Runs an 8-bit BumpBlt over every index and every band, and compares with the model.
void CheckEightBit(IDirectDrawSurface2* dst, const PALETTEENTRY* pal, int strength) {
    // The surface must be 256 by 8: each column holds one palette index and each row one map
    // value, so one call covers all the pairs.
    const int w = 256, h = 8;
    std::vector<std::uint8_t> indices(w * h), map_bytes(w * h);
    // These values reach all seven bands, from 0 in the darkest to 255 in the brightest. 35 is the
    // last value of the first band and 40 lies in the second.
    const int maps[h] = {0, 40, 100, 128, 150, 200, 255, 35};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            indices[y * w + x] = static_cast<std::uint8_t>(x);
            map_bytes[y * w + x] = static_cast<std::uint8_t>(maps[y]);
        }
    FillBytes(dst, indices, w, h);
    SurfacePtr map = vxtest::CreateSurface(w, h, Fmt::P8);
    FillBytes(map.get(), map_bytes, w, h);
    CSurfaceWrapper wrapper(dst);
    ASSERT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, strength, nullptr, nullptr), S_OK);
    const std::vector<std::uint8_t> got = vxtest::Snapshot(dst);
    // ASSERT stops at the first wrong pixel instead of reporting up to 2048 of them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(got[y * w + x], ModelBump8(pal, strength, x, maps[y]))
                << "index " << x << " map " << maps[y] << " strength " << strength;
}

TEST(BumpBlt8, UsesTheSurfacePalette) {
    SurfacePtr dst = vxtest::CreateSurface(256, 8, Fmt::P8);
    PALETTEENTRY pal[256];
    ReadPalette(dst.get(), pal);
    // A negative strength swaps darkening and brightening, and each change of strength needs new
    // tables.
    for (int strength : {100, 50, 2, -60}) CheckEightBit(dst.get(), pal, strength);
}

TEST(BumpBlt8, WithoutAPaletteUsesTheSystemPalette) {
    SurfacePtr dst = vxtest::CreateSurface(256, 8, Fmt::P8);
    // Detaches the palette the surface was created with. What follows depends on the display: with
    // a system palette the colours come from there, otherwise the call must fail.
    ASSERT_EQ(dst->SetPalette(nullptr), S_OK);
    PALETTEENTRY pal[256];
    if (ReadSystemPalette(pal)) {
        for (int strength : {100, 35}) CheckEightBit(dst.get(), pal, strength);
        return;
    }
    // No palette anywhere: nothing to choose colours from, so nothing is drawn.
    vxtest::FillRandom(dst.get(), 8);
    const auto before = vxtest::Snapshot(dst.get());
    // Map value 255 lies outside the unchanged middle band, so an unwanted draw would have tables
    // to go through instead of leaving the indices alone.
    SurfacePtr map = MakeUniformMap(256, 8, 255);
    CSurfaceWrapper wrapper(dst.get());
    EXPECT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, 50, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
    EXPECT_FALSE(vxtest::IsLocked(dst.get()));
}

TEST(BumpBlt8, RebuildsOnlyForAnotherPaletteOrStrength) {
    SurfacePtr dst = vxtest::CreateSurface(4, 4, Fmt::P8);
    SurfacePtr twin = vxtest::CreateSurface(4, 4, Fmt::P8);  // its own palette, same colours
    SurfacePtr map = MakeUniformMap(4, 4, 250);
    CSurfaceWrapper a(dst.get()), b(twin.get());
    // The counter is a running total that earlier tests may have raised, so each call is judged by
    // the difference.
    auto rebuilds = [&](CSurfaceWrapper& w, int strength) {
        const unsigned long before = vellix2::BumpPaletteRebuildCount();
        EXPECT_EQ(w.BumpBlt(0, 0, map.get(), nullptr, strength, nullptr, nullptr), S_OK);
        return vellix2::BumpPaletteRebuildCount() - before;
    };
    // The result is ignored because it depends on what ran before. The call leaves strength 49 in
    // the tables, so the next one at 50 is sure to differ.
    rebuilds(a, 49);
    EXPECT_EQ(rebuilds(a, 50), 1u);  // another strength
    EXPECT_EQ(rebuilds(a, 50), 0u);  // same palette (flags as created), same strength
    EXPECT_EQ(rebuilds(b, 50), 0u);  // another surface, the same colours

    // This is the palette attached to dst, so editing it changes the colours BumpBlt finds there
    // while twin's palette keeps its own.
    IDirectDrawPalette* pal = nullptr;
    ASSERT_EQ(dst->GetPalette(&pal), S_OK);
    PALETTEENTRY e = {1, 2, 3, 0};
    ASSERT_EQ(pal->SetEntries(0, 77, 1, &e), S_OK);
    EXPECT_EQ(rebuilds(a, 50), 1u);  // one entry changed
    EXPECT_EQ(rebuilds(a, 50), 0u);
    e.peFlags = PC_EXPLICIT;  // only the flags: they take no part in the tables
    ASSERT_EQ(pal->SetEntries(0, 77, 1, &e), S_OK);
    pal->Release();
    EXPECT_EQ(rebuilds(a, 50), 0u);
    // These colours were in use at strength 50 a few calls ago, yet they cost a rebuild: just the
    // latest set of tables is kept, and all wrappers share it.
    EXPECT_EQ(rebuilds(b, 50), 1u);  // back to the unchanged colours

    PALETTEENTRY sys[256];
    // The remaining checks need a display with a palette; elsewhere the test ends here.
    if (!ReadSystemPalette(sys)) return;
    ASSERT_EQ(twin->SetPalette(nullptr), S_OK);
    EXPECT_EQ(rebuilds(b, 50), 1u);  // the display's palette
    EXPECT_EQ(rebuilds(b, 50), 0u);
    EXPECT_EQ(rebuilds(b, 51), 1u);
}

TEST(BumpBlt8, TwoThreadsAtOnceEachGetTheirOwnTables) {
    // Different palettes and strengths force a rebuild on nearly every call while the
    // other thread reads its own copy of the tables.
    struct Job {
        // Each thread has its own surfaces, so the library's palette tables are what the two
        // share.
        SurfacePtr dst, map;
        int strength;
        std::vector<std::uint8_t> want;
    };
    Job jobs[2];
    for (int k = 0; k < 2; ++k) {
        Job& j = jobs[k];
        j.dst = vxtest::CreateSurface(64, 4, Fmt::P8);
        j.strength = k ? -80 : 90;
        if (k) {
            IDirectDrawPalette* other = MakePalette(99);
            ASSERT_EQ(j.dst->SetPalette(other), S_OK);
            // The surface holds its own reference after SetPalette, so this one can go.
            other->Release();
        }
        std::vector<std::uint8_t> bytes;
        j.map = MakeMap(64, 4, &bytes, 7 + k);
        PALETTEENTRY pal[256];
        ReadPalette(j.dst.get(), pal);
        vxtest::FillRandom(j.dst.get(), 40 + k);
        // Starts as the indices before the draw. The loop below replaces each with its expected
        // result, reading the old value before it is overwritten.
        j.want = vxtest::Snapshot(j.dst.get());
        for (int i = 0; i < 64 * 4; ++i)
            j.want[i] = static_cast<std::uint8_t>(ModelBump8(pal, j.strength, j.want[i], bytes[i]));
    }
    // Nothing has been drawn yet, so these are the same indices the expected results were computed
    // from.
    std::vector<std::uint8_t> start[2] = {vxtest::Snapshot(jobs[0].dst.get()),
                                          vxtest::Snapshot(jobs[1].dst.get())};
    bool ok[2] = {true, true};
    auto run = [&](int k) {
        Job& j = jobs[k];
        for (int round = 0; round < 40 && ok[k]; ++round) {
            // BumpBlt changes the surface in place, so each round has to start from the original
            // indices again.
            FillBytes(j.dst.get(), start[k], 64, 4);
            CSurfaceWrapper w(j.dst.get());
            ok[k] = w.BumpBlt(0, 0, j.map.get(), nullptr, j.strength, nullptr, nullptr) == S_OK &&
                    vxtest::Snapshot(j.dst.get()) == j.want;
        }
    };
    std::thread t0(run, 0), t1(run, 1);
    // Both threads must have finished before the flags are read. Each thread writes its own flag,
    // and the checks stay on the main thread.
    t0.join();
    t1.join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
}

}  // namespace
