// CSurfaceWrapper::BltAlphaConst through the DirectDraw interface: clipping, the out
// rectangle, the second surface, the choice of plain or vector kernels and of keyed
// ones, and the refusals. Expected pixels come from the scalar model.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "alpha/alpha_const_model.h"
#include "support/test_surfaces.h"

namespace {

using acmodel::Family;
using vxtest::Fmt;
using vxtest::SurfacePtr;

// Callers pass the result to ModelPixel; dithered 8-bit blits go through ModelDither, which takes
// no layout.
acmodel::Layout LayoutOf(Fmt f) {
    switch (f) {
        case Fmt::P8:
            return acmodel::Layout::P8;
        case Fmt::RGB555:
            return acmodel::Layout::RGB555;
        case Fmt::RGB565:
            return acmodel::Layout::RGB565;
        case Fmt::RGB24:
            return acmodel::Layout::RGB24;
        case Fmt::RGB32:
            return acmodel::Layout::RGB32;
    }
    // Reached only if f holds a value outside the five cases above; it gives the function a result
    // on that path too.
    return acmodel::Layout::P8;
}

// The family the blit picks: dither at 8 bits, vector when the gate is open and the
// clipped width exceeds 3, else the difference table.
Family FrameFamily(Fmt f, int width) {
    // This test comes before the gate, so an 8-bit surface dithers at any width, even when vector
    // kernels are allowed.
    if (f == Fmt::P8) return Family::Dither;
    // The width must be the clipped one, not the sprite's own: a 100-pixel sprite cut to 3 visible
    // columns takes the table, and one cut to 4 takes the vector path if the gate is open.
    return CSurfaceWrapper::UseMMX() && width > 3 ? Family::Vector : Family::Table;
}

// A copy of a surface's pixels as closely packed rows: pixel (i, j) starts at byte (j * w + i) *
// bpp, with no pitch or padding involved. Tests take one before the blit as the model's input and
// one after it as the result.
struct Pixels {
    int w, h, bpp;
    std::vector<std::uint8_t> bytes;
    // Because v starts at zero, formats under four bytes leave the upper bytes 0, so values
    // compare directly with plain constants. On a little-endian processor the bytes 56 34 12 read
    // as 0x123456. The indices are not checked, so callers must stay inside w x h.
    std::uint32_t at(int i, int j) const {
        std::uint32_t v = 0;
        std::memcpy(&v, &bytes[(static_cast<std::size_t>(j) * w + i) * bpp], bpp);
        return v;
    }
    // Copies just the low bpp bytes of v, so higher bits are dropped and the next pixel of a
    // 24-bit row is not disturbed.
    void set(int i, int j, std::uint32_t v) {
        std::memcpy(&bytes[(static_cast<std::size_t>(j) * w + i) * bpp], &v, bpp);
    }
    // Compares the bytes without the dimensions, which suits two snapshots of the same surface or
    // of equally sized ones. SamePixels also checks the sizes and says where the difference lies.
    bool operator==(const Pixels& o) const { return bytes == o.bytes; }
};

// GoogleTest finds this by argument-dependent lookup and uses it when EXPECT_EQ on two Pixels
// fails, so the log shows a size and not a long dump of bytes.
void PrintTo(const Pixels& p, std::ostream* os) {
    *os << p.w << "x" << p.h << " pixels";
}

// Names the first pixel that differs, for readable failures.
::testing::AssertionResult SamePixels(const Pixels& got, const Pixels& want) {
    // The sizes must agree before the loop, which walks both images with the bounds of `got` and
    // would otherwise index `want` outside its bytes.
    if (got.w != want.w || got.h != want.h || got.bpp != want.bpp)
        return ::testing::AssertionFailure() << "sizes differ";
    for (int j = 0; j < got.h; ++j)
        for (int i = 0; i < got.w; ++i)
            if (got.at(i, j) != want.at(i, j))
                return ::testing::AssertionFailure()
                       << "pixel (" << i << ", " << j << ") is 0x" << std::hex << got.at(i, j)
                       << ", expected 0x" << want.at(i, j);
    return ::testing::AssertionSuccess();
}

Pixels Read(IDirectDrawSurface2* s) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    // DirectDraw requires dwSize to be filled in before the call, as it tells the structure
    // versions apart.
    d.dwSize = sizeof(d);
    s->GetSurfaceDesc(&d);
    // Rounds bits up to whole bytes, so a depth reported as 15 gives (15 + 7) / 8 = 2, the same as
    // 16.
    const int bpp = static_cast<int>((d.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
    return {static_cast<int>(d.dwWidth), static_cast<int>(d.dwHeight), bpp, vxtest::Snapshot(s)};
}

// The destination after blending rectangle S of `src` into D; `second` null means the
// destination itself (read at D), else it is read at S. A 24-bit keyed blit on the vector
// path takes the table arithmetic on its last row.
Pixels Expect(const Pixels& dst, const Pixels& src, const Pixels* second, const RECT& d,
              const RECT& s, Fmt f, Family fam, bool keyed, int alpha, DWORD key) {
    // The last-row exception needs all three conditions. Unkeyed 24-bit blits, and keyed ones
    // narrow enough for the table, use one arithmetic throughout.
    const bool last_row_plain = f == Fmt::RGB24 && keyed && fam == Family::Vector;
    // Starting from a copy leaves the pixels outside D as they were. The model reads `dst` and
    // writes `out`, so a pixel already blended is not read again as input.
    Pixels out = dst;
    // One size serves both rectangles, since the blit does not stretch: D is S moved to another
    // place.
    const int w = s.right - s.left, h = s.bottom - s.top;
    // A separate second surface lines up with the source, not with the destination. With S
    // starting at (3, 2) and D at (0, 0), the first pixel reads (3, 2) of a separate surface but
    // (0, 0) of the destination when it is shared.
    auto sec = [&](int i, int j) {
        return second ? second->at(s.left + i, s.top + j) : dst.at(d.left + i, d.top + j);
    };
    auto source = [&](int i, int j) { return src.at(s.left + i, s.top + j); };
    // Dither goes to the model as a whole rectangle and not pixel by pixel, because its column
    // counter runs on across rows and pauses on transparent pixels. A single pixel's result
    // therefore depends on those before it.
    if (fam == Family::Dither) {
        acmodel::ModelDither(
            w, h, alpha, keyed, key, source, sec,
            [&](int i, int j, std::uint32_t v) { out.set(d.left + i, d.top + j, v); });
        return out;
    }
    for (int j = 0; j < h; ++j) {
        // Chosen afresh for each row, so in the exceptional 24-bit case row h - 1 switches to the
        // table while the rows above it keep the vector arithmetic. With h = 1 the single row is
        // the last one.
        const Family row_fam = last_row_plain && j == h - 1 ? Family::Table : fam;
        for (int i = 0; i < w; ++i)
            out.set(d.left + i, d.top + j,
                    acmodel::ModelPixel(LayoutOf(f), row_fam, keyed, source(i, j), sec(i, j),
                                        dst.at(d.left + i, d.top + j), alpha, key));
    }
    return out;
}

// The 16-, 24- and 32-bit keys have full red and blue and no green, written in each layout's own
// bit positions. The 8-bit key is a plain pixel index.
DWORD KeyOf(Fmt f) {
    switch (f) {
        case Fmt::P8:
            return 0x5A;
        case Fmt::RGB555:
            return 0x7C1F;
        case Fmt::RGB565:
            return 0xF81F;
        default:
            return 0xFF00FF;
    }
}

// A quarter of the source pixels set to the key.
void SprinkleKey(IDirectDrawSurface2* s, int w, int h, DWORD key, std::uint32_t seed) {
    // The seed is fixed by the caller, so the same pixels become transparent on each run and a
    // failure can be repeated.
    vxtest::Rng rng(seed);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (rng.Next() % 4 == 0) vxtest::SetPixelValue(s, i, j, key);
}

const Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

// The typical call: a keyed 100 x 50 sprite at (600, 450) of a 640 x 480 5-6-5 surface.
TEST(BltAlphaConst, KeyedSpriteClippedAtTheCorner) {
    SurfacePtr dst = vxtest::CreateSurface(640, 480, Fmt::RGB565);
    SurfacePtr src = vxtest::CreateSurface(100, 50, Fmt::RGB565);
    vxtest::FillRandom(dst.get(), 1);
    vxtest::FillRandom(src.get(), 2);
    // Must come before the snapshot of the source below; otherwise the model would blend pixels
    // that the blit finds transparent.
    SprinkleKey(src.get(), 100, 50, 0xF81F, 3);
    vxtest::SetSourceColorKey(src.get(), 0xF81F);
    // The destination is blended in place, so its old content has to be saved before the call for
    // the model to work from.
    const Pixels before = Read(dst.get()), s = Read(src.get());

    CSurfaceWrapper w(dst.get());
    // Filled with values that differ from the expected rectangle, so the check below passes only
    // if the call really wrote it.
    RECT out = {1, 2, 3, 4};
    ASSERT_EQ(w.BltAlphaConst(600, 450, src.get(), nullptr, nullptr, 128, nullptr, &out), S_OK);
    // From x = 600 there are 640 - 600 = 40 columns left and from y = 450 there are 480 - 450 = 30
    // rows, so the upper left 40 x 30 of the 100 x 50 sprite is drawn.
    const RECT d = {600, 450, 640, 480}, sr = {0, 0, 40, 30};
    EXPECT_TRUE(EqualRect(&out, &d));
    EXPECT_TRUE(
        SamePixels(Read(dst.get()), Expect(before, s, nullptr, d, sr, Fmt::RGB565,
                                           FrameFamily(Fmt::RGB565, 40), true, 128, 0xF81F)));
    // A successful blit must also give back its locks on both surfaces.
    EXPECT_FALSE(vxtest::IsLocked(dst.get()));
    EXPECT_FALSE(vxtest::IsLocked(src.get()));
}

// Every format, keyed and not, second surface shared and separate, clipped on the left
// and top (so the source and second surface are read from an offset), widths that take
// the plain (3) and, with the gate open, the vector kernels (13).
TEST(BltAlphaConst, EveryFormatMatchesTheModel) {
    // Counted up for each fill, so the surfaces of one combination hold different random pixels
    // while the whole run stays repeatable.
    std::uint32_t seed = 10;
    for (Fmt f : kFormats)
        for (bool keyed : {false, true})
            for (bool separate : {false, true})
                for (int visible : {3, 13}) {
                    SCOPED_TRACE(std::string(vxtest::FormatName(f)) + (keyed ? " keyed" : "") +
                                 (separate ? " separate" : " shared") + " width " +
                                 std::to_string(visible));
                    SurfacePtr dst = vxtest::CreateSurface(24, 12, f);
                    // Drawing at (-3, -2) cuts three columns and two rows, so a source of (visible
                    // + 3) x 9 leaves exactly visible x 7 pixels.
                    SurfacePtr src = vxtest::CreateSurface(visible + 3, 9, f);
                    // Two columns wider and one row taller than the source, so it covers the
                    // source rectangle while having dimensions of its own.
                    SurfacePtr sec = vxtest::CreateSurface(visible + 5, 10, f);
                    vxtest::FillRandom(dst.get(), ++seed);
                    vxtest::FillRandom(src.get(), ++seed);
                    vxtest::FillRandom(sec.get(), ++seed);
                    // Without this step the source carries no colour key, and that alone makes the
                    // blit choose the unkeyed kernels; no flag is passed to it.
                    if (keyed) {
                        SprinkleKey(src.get(), visible + 3, 9, KeyOf(f), ++seed);
                        vxtest::SetSourceColorKey(src.get(), KeyOf(f));
                    }
                    const Pixels before = Read(dst.get()), s = Read(src.get()), b = Read(sec.get());
                    CSurfaceWrapper w(dst.get());
                    RECT out;
                    ASSERT_EQ(w.BltAlphaConst(-3, -2, src.get(), nullptr,
                                              separate ? sec.get() : nullptr, 200, nullptr, &out),
                              S_OK);
                    // The negative position turns into the source offset: x = -3 starts at source
                    // column 3 and y = -2 at row 2, while the destination rectangle starts at (0,
                    // 0).
                    const RECT d = {0, 0, visible, 7}, sr = {3, 2, visible + 3, 9};
                    EXPECT_TRUE(EqualRect(&out, &d));
                    EXPECT_TRUE(SamePixels(Read(dst.get()),
                                           Expect(before, s, separate ? &b : nullptr, d, sr, f,
                                                  FrameFamily(f, visible), keyed, 200, KeyOf(f))));
                }
}

TEST(BltAlphaConst, OutsideTheDestinationDrawsNothingButWritesTheOutRect) {
    SurfacePtr dst = vxtest::CreateSurface(64, 48, Fmt::RGB32);
    SurfacePtr src = vxtest::CreateSurface(10, 5, Fmt::RGB32);
    vxtest::FillRandom(dst.get(), 1);
    const Pixels before = Read(dst.get());
    CSurfaceWrapper w(dst.get());
    RECT out = {9, 9, 9, 9};
    EXPECT_EQ(w.BltAlphaConst(70, 50, src.get(), nullptr, nullptr, 128, nullptr, &out), S_OK);
    // A blit that is clipped away entirely still returns S_OK, and the out rectangle then holds
    // the whole 64 x 48 destination, not an empty rectangle. A caller cannot learn from an empty
    // result that nothing was drawn.
    const RECT want = {0, 0, 64, 48};
    EXPECT_TRUE(EqualRect(&out, &want));
    EXPECT_EQ(Read(dst.get()), before);
}

// Alpha 0 without a second surface keeps every colour component of the destination.
TEST(BltAlphaConst, AlphaZeroKeepsTheDestination) {
    // Widths 3 and 16 reach the table and, with the gate open, the vector kernels. At 8 bits alpha
    // 0 is dither level 0, where each pixel comes from the second image, here the destination
    // itself.
    for (Fmt f : kFormats)
        for (int width : {3, 16}) {
            SCOPED_TRACE(vxtest::FormatName(f));
            SurfacePtr dst = vxtest::CreateSurface(width, 4, f);
            SurfacePtr src = vxtest::CreateSurface(width, 4, f);
            vxtest::FillRandom(dst.get(), 5);
            vxtest::FillRandom(src.get(), 6);
            Pixels before = Read(dst.get());
            CSurfaceWrapper w(dst.get());
            ASSERT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, 0, nullptr, nullptr),
                      S_OK);
            // The random fill may have set bit 15, so the expected picture is masked before the
            // comparison. The table path needs no mask, as it keeps that bit at alpha 0.
            if (f == Fmt::RGB555 && FrameFamily(f, width) == Family::Vector) {
                // The vector kernels write bit 15, which is no colour, as 0.
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < width; ++i) before.set(i, j, before.at(i, j) & 0x7FFF);
            }
            EXPECT_EQ(Read(dst.get()), before);
        }
}

// 5-6-5 white over black at alpha 128: the table gives 0x8410, the vector path 0x7BEF.
// A clipped width of 3 always takes the table; 4 takes the vector path when allowed.
TEST(BltAlphaConst, WidthDecidesThePath) {
    for (int width : {3, 4}) {
        // Not filled, since the test relies on a new surface being black; both the blend and the
        // check beside the sprite need this.
        SurfacePtr dst = vxtest::CreateSurface(8, 2, Fmt::RGB565);
        SurfacePtr src = vxtest::CreateSurface(width, 2, Fmt::RGB565);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < width; ++i) vxtest::SetPixelValue(src.get(), i, j, 0xFFFF);
        CSurfaceWrapper w(dst.get());
        ASSERT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, 128, nullptr, nullptr), S_OK);
        // The table gives the components 16, 32, 16, packed as 0x8000 + 0x0400 + 0x0010 = 0x8410.
        // The vector path gives 15, 31, 15, packed as 0x7800 + 0x03E0 + 0x000F = 0x7BEF.
        const DWORD want = FrameFamily(Fmt::RGB565, width) == Family::Vector ? 0x7BEF : 0x8410;
        // Looks at the last column of the last row, where a kernel that stops short of the full
        // width or height would leave 0.
        EXPECT_EQ(vxtest::GetPixelValue(dst.get(), width - 1, 1), want) << "width " << width;
        // The column just right of the sprite must still be black, which catches a kernel that
        // writes past the clipped width.
        EXPECT_EQ(vxtest::GetPixelValue(dst.get(), width, 1), 0u);
    }
}

// Under a transparent pixel with a separate second surface, the plain path keeps the
// destination and the vector path writes the second surface's pixel.
TEST(BltAlphaConst, TransparentPixelsOnEachPath) {
    for (int width : {3, 8}) {
        SurfacePtr dst = vxtest::CreateSurface(width, 1, Fmt::RGB565);
        SurfacePtr src = vxtest::CreateSurface(width, 1, Fmt::RGB565);
        SurfacePtr sec = vxtest::CreateSurface(width, 1, Fmt::RGB565);
        for (int i = 0; i < width; ++i) {
            // The three surfaces hold three different values, so the result shows which one was
            // written. At alpha 255 a missed key would bring up the source colour rather than
            // either expected value.
            vxtest::SetPixelValue(dst.get(), i, 0, 0x1234);
            vxtest::SetPixelValue(src.get(), i, 0, 0xF81F);
            vxtest::SetPixelValue(sec.get(), i, 0, 0x0842);
        }
        vxtest::SetSourceColorKey(src.get(), 0xF81F);
        CSurfaceWrapper w(dst.get());
        ASSERT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, sec.get(), 255, nullptr, nullptr),
                  S_OK);
        const DWORD want = FrameFamily(Fmt::RGB565, width) == Family::Vector ? 0x0842 : 0x1234;
        for (int i = 0; i < width; ++i) EXPECT_EQ(vxtest::GetPixelValue(dst.get(), i, 0), want);
    }
}

// 24-bit keyed on the vector path: every row but the last takes the vector arithmetic,
// the last the table's (255 over 0 at alpha 255: 253 against 255).
TEST(BltAlphaConst, Keyed24BitLastRowIsPlain) {
    // With the gate closed, width 8 would take the table on every row, and the first two rows
    // would hold 255 instead of 253.
    if (!CSurfaceWrapper::UseMMX()) GTEST_SKIP() << "vector kernels not allowed";
    SurfacePtr dst = vxtest::CreateSurface(8, 3, Fmt::RGB24);
    SurfacePtr src = vxtest::CreateSurface(8, 3, Fmt::RGB24);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 8; ++i) vxtest::SetPixelValue(src.get(), i, j, 0xFFFFFF);
    // No pixel has this colour. The key is set merely to make the blit choose the keyed kernels,
    // so all 24 pixels are still drawn.
    vxtest::SetSourceColorKey(src.get(), 0x123456);
    CSurfaceWrapper w(dst.get());
    ASSERT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, 255, nullptr, nullptr), S_OK);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(vxtest::GetPixelValue(dst.get(), i, 0), 0xFDFDFDu);
        EXPECT_EQ(vxtest::GetPixelValue(dst.get(), i, 1), 0xFDFDFDu);
        EXPECT_EQ(vxtest::GetPixelValue(dst.get(), i, 2), 0xFFFFFFu);
    }
}

// 8-bit surfaces always dither, whatever the width: level 8 is a checkerboard.
TEST(BltAlphaConst, EightBitDithers) {
    SurfacePtr dst = vxtest::CreateSurface(8, 2, Fmt::P8);
    SurfacePtr src = vxtest::CreateSurface(8, 2, Fmt::P8);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 8; ++i) {
            vxtest::SetPixelValue(src.get(), i, j, 10);
            vxtest::SetPixelValue(dst.get(), i, j, 20);
        }
    CSurfaceWrapper w(dst.get());
    ASSERT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, 128, nullptr, nullptr), S_OK);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(vxtest::GetPixelValue(dst.get(), i, j), (i + j) % 2 ? 20u : 10u);
}

// The 4-4-4 masks match neither 5-5-5 nor 5-6-5. The blit reports S_OK yet writes nothing, so the
// return value does not tell a caller that the format was passed over.
TEST(BltAlphaConst, UnsupportedSixteenBitMasksLeaveTheDestination) {
    SurfacePtr dst = vxtest::CreateSurfaceWithMasks(8, 2, 16, 0x0F00, 0x00F0, 0x000F);
    SurfacePtr src = vxtest::CreateSurfaceWithMasks(8, 2, 16, 0x0F00, 0x00F0, 0x000F);
    vxtest::FillRandom(dst.get(), 1);
    vxtest::FillRandom(src.get(), 2);
    const Pixels before = Read(dst.get());
    CSurfaceWrapper w(dst.get());
    // The unkeyed pass has to run first, because the key stays on the source once it is set.
    for (bool keyed : {false, true}) {
        if (keyed) vxtest::SetSourceColorKey(src.get(), 0);
        EXPECT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, 128, nullptr, nullptr), S_OK);
        EXPECT_EQ(Read(dst.get()), before);
    }
}

// The source rectangle argument picks the part of the source to draw; null draws all.
TEST(BltAlphaConst, SourceRectangleIsHonoured) {
    SurfacePtr dst = vxtest::CreateSurface(32, 32, Fmt::RGB32);
    SurfacePtr src = vxtest::CreateSurface(8, 6, Fmt::RGB32);
    vxtest::FillRandom(dst.get(), 1);
    vxtest::FillRandom(src.get(), 2);
    const Pixels before = Read(dst.get()), s = Read(src.get());
    CSurfaceWrapper w(dst.get());
    // Columns 2 to 7 and rows 1 to 4 make a 5 x 3 part. Drawn at (10, 12) it ends at (15, 15), as
    // right and bottom edges are exclusive.
    RECT part = {2, 1, 7, 4}, out;
    ASSERT_EQ(w.BltAlphaConst(10, 12, src.get(), &part, nullptr, 90, nullptr, &out), S_OK);
    const RECT d = {10, 12, 15, 15};
    EXPECT_TRUE(EqualRect(&out, &d));
    // The first result doubles as the starting picture of the second blit, which draws on the same
    // surface.
    const Pixels after = Read(dst.get());
    EXPECT_TRUE(SamePixels(after, Expect(before, s, nullptr, d, part, Fmt::RGB32,
                                         FrameFamily(Fmt::RGB32, 5), false, 90, 0)));

    ASSERT_EQ(w.BltAlphaConst(20, 20, src.get(), nullptr, nullptr, 90, nullptr, &out), S_OK);
    const RECT whole = {0, 0, 8, 6}, d2 = {20, 20, 28, 26};
    EXPECT_TRUE(EqualRect(&out, &d2));
    EXPECT_TRUE(SamePixels(Read(dst.get()), Expect(after, s, nullptr, d2, whole, Fmt::RGB32,
                                                   FrameFamily(Fmt::RGB32, 8), false, 90, 0)));
}

TEST(BltAlphaConst, ClipRectangleLimitsTheBlit) {
    SurfacePtr dst = vxtest::CreateSurface(40, 30, Fmt::RGB555);
    SurfacePtr src = vxtest::CreateSurface(20, 20, Fmt::RGB555);
    vxtest::FillRandom(dst.get(), 3);
    vxtest::FillRandom(src.get(), 4);
    const Pixels before = Read(dst.get()), s = Read(src.get());
    CSurfaceWrapper w(dst.get());
    RECT clip = {10, 12, 25, 18}, out;
    ASSERT_EQ(w.BltAlphaConst(5, 8, src.get(), nullptr, nullptr, 170, &clip, &out), S_OK);
    // The clip starts 10 - 5 = 5 columns and 12 - 8 = 4 rows inside the sprite, so the source
    // begins at (5, 4). Its right edge, 25, is also the sprite's, and its bottom edge, 18, stops
    // at source row 10.
    const RECT d = {10, 12, 25, 18}, sr = {5, 4, 20, 10};
    EXPECT_TRUE(EqualRect(&out, &d));
    EXPECT_TRUE(SamePixels(Read(dst.get()), Expect(before, s, nullptr, d, sr, Fmt::RGB555,
                                                   FrameFamily(Fmt::RGB555, 15), false, 170, 0)));
}

// Alpha outside 0..255 acts as the nearest end of the range.
TEST(BltAlphaConst, AlphaIsClamped) {
    for (Fmt f : {Fmt::RGB565, Fmt::RGB32, Fmt::P8})
        for (int width : {2, 9})
            for (auto [given, used] : {std::pair<int, int>{300, 255}, {-5, 0}, {1 << 30, 255}}) {
                SurfacePtr a = vxtest::CreateSurface(width, 3, f);
                SurfacePtr b = vxtest::CreateSurface(width, 3, f);
                SurfacePtr src = vxtest::CreateSurface(width, 3, f);
                // Both destinations use seed 7 and so start out identical; any difference
                // afterwards comes from the alpha passed. The value 1 << 30 is large enough to
                // overflow an int if it were multiplied by a colour difference before being
                // clamped.
                vxtest::FillRandom(a.get(), 7);
                vxtest::FillRandom(b.get(), 7);
                vxtest::FillRandom(src.get(), 8);
                CSurfaceWrapper wa(a.get()), wb(b.get());
                ASSERT_EQ(
                    wa.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, given, nullptr, nullptr),
                    S_OK);
                ASSERT_EQ(
                    wb.BltAlphaConst(0, 0, src.get(), nullptr, nullptr, used, nullptr, nullptr),
                    S_OK);
                EXPECT_EQ(Read(a.get()), Read(b.get())) << given;
            }
}

// The 32-bit fourth byte of the destination survives on both paths, with the second
// surface shared or separate.
TEST(BltAlphaConst, FourthByteOfTheDestinationIsKept) {
    for (int width : {3, 12})
        for (bool separate : {false, true}) {
            SurfacePtr dst = vxtest::CreateSurface(width, 2, Fmt::RGB32);
            SurfacePtr src = vxtest::CreateSurface(width, 2, Fmt::RGB32);
            SurfacePtr sec = vxtest::CreateSurface(width, 2, Fmt::RGB32);
            vxtest::FillRandom(dst.get(), 1);
            vxtest::FillRandom(src.get(), 2);
            vxtest::FillRandom(sec.get(), 3);
            // Saved because the expected top byte is the destination's old one, even when a
            // separate second surface supplies the colours.
            const Pixels before = Read(dst.get());
            CSurfaceWrapper w(dst.get());
            ASSERT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, separate ? sec.get() : nullptr, 140,
                                      nullptr, nullptr),
                      S_OK);
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < width; ++i)
                    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), i, j) >> 24, before.at(i, j) >> 24);
        }
}

// Surfaces of different bit counts are refused before anything is drawn.
TEST(BltAlphaConst, MixedBitCountsAreRefused) {
    for (int width : {3, 8}) {
        SurfacePtr dst = vxtest::CreateSurface(16, 8, Fmt::RGB32);
        SurfacePtr src16 = vxtest::CreateSurface(width, 4, Fmt::RGB565);
        SurfacePtr src32 = vxtest::CreateSurface(width, 4, Fmt::RGB32);
        // Covers the other mismatch: here the source agrees with the 32-bit destination and the
        // second surface alone differs.
        SurfacePtr sec24 = vxtest::CreateSurface(width, 4, Fmt::RGB24);
        vxtest::FillRandom(dst.get(), 1);
        vxtest::FillRandom(src16.get(), 2);
        vxtest::FillRandom(src32.get(), 2);
        const Pixels before = Read(dst.get());
        CSurfaceWrapper w(dst.get());
        for (bool keyed : {false, true}) {
            if (keyed) {
                vxtest::SetSourceColorKey(src16.get(), 1);
                vxtest::SetSourceColorKey(src32.get(), 1);
            }
            EXPECT_EQ(w.BltAlphaConst(0, 0, src16.get(), nullptr, nullptr, 99, nullptr, nullptr),
                      E_INVALIDARG);
            EXPECT_EQ(
                w.BltAlphaConst(0, 0, src32.get(), nullptr, sec24.get(), 99, nullptr, nullptr),
                E_INVALIDARG);
            EXPECT_EQ(Read(dst.get()), before);
            // A refusal must leave none of the surfaces locked, including those that took no part
            // in the call just made.
            for (auto* s : {dst.get(), src16.get(), src32.get(), sec24.get()})
                EXPECT_FALSE(vxtest::IsLocked(s));
        }
    }
}

// A second surface smaller than the clipped source rectangle is refused by its lock;
// that failure is returned and nothing stays locked.
TEST(BltAlphaConst, SmallSecondSurfaceIsRefusedByItsLock) {
    SurfacePtr dst = vxtest::CreateSurface(16, 8, Fmt::RGB565);
    SurfacePtr src = vxtest::CreateSurface(10, 6, Fmt::RGB565);
    // One row short: nothing is clipped, so the blit needs rows 0 to 5 of the second surface,
    // which has just rows 0 to 4.
    SurfacePtr sec = vxtest::CreateSurface(10, 5, Fmt::RGB565);
    vxtest::FillRandom(dst.get(), 1);
    const Pixels before = Read(dst.get());
    CSurfaceWrapper w(dst.get());
    EXPECT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, sec.get(), 99, nullptr, nullptr),
              DDERR_INVALIDPARAMS);
    // Shows that the failure comes before the first pixel is written, so no half-drawn picture
    // remains.
    EXPECT_EQ(Read(dst.get()), before);
    for (auto* s : {dst.get(), src.get(), sec.get()}) EXPECT_FALSE(vxtest::IsLocked(s));
    // Clipped to the part the second surface covers, the same call succeeds.
    RECT clip = {0, 0, 16, 5};
    // The clip cuts the blit to five rows, and the second surface covers those. What counts is the
    // clipped rectangle, not the full size of the source.
    EXPECT_EQ(w.BltAlphaConst(0, 0, src.get(), nullptr, sec.get(), 99, &clip, nullptr), S_OK);
}

TEST(BltAlphaConst, NullSourceFails) {
    SurfacePtr dst = vxtest::CreateSurface(16, 8, Fmt::RGB565);
    CSurfaceWrapper w(dst.get());
    RECT out = {1, 2, 3, 4};
    EXPECT_EQ(w.BltAlphaConst(0, 0, nullptr, nullptr, nullptr, 99, nullptr, &out), E_FAIL);
    // A null source fails before the out rectangle is written, unlike a blit that is clipped away,
    // which succeeds and fills it in.
    const RECT untouched = {1, 2, 3, 4};
    EXPECT_TRUE(EqualRect(&out, &untouched));
}

// No state is shared between calls: threads blitting different surfaces at once get
// the same pixels as one thread would. (With a separate second surface a repeated blit
// gives the same picture.)
TEST(BltAlphaConst, ConcurrentBlitsOnDifferentSurfaces) {
    // One thread's work: its own three surfaces, its alpha, and the picture worked out before any
    // thread starts.
    struct Job {
        Fmt f;
        int alpha;
        SurfacePtr dst, src, sec;
        Pixels want{0, 0, 0, {}};
    };
    std::vector<Job> jobs;
    // Two jobs share the 5-6-5 format but not the alpha, so a difference table kept between calls
    // would let one spoil the other's pixels.
    for (auto [f, alpha] : {std::pair<Fmt, int>{Fmt::RGB565, 37},
                            {Fmt::RGB565, 201},
                            {Fmt::RGB32, 90},
                            {Fmt::RGB24, 240}}) {
        Job j{f, alpha, vxtest::CreateSurface(96, 64, f), vxtest::CreateSurface(96, 64, f),
              vxtest::CreateSurface(96, 64, f)};
        vxtest::FillRandom(j.src.get(), static_cast<std::uint32_t>(alpha));
        vxtest::FillRandom(j.sec.get(), static_cast<std::uint32_t>(alpha) + 1);
        vxtest::SetSourceColorKey(j.src.get(), 0x1F);
        const RECT all = {0, 0, 96, 64};
        const Pixels sec = Read(j.sec.get());
        j.want = Expect(Read(j.dst.get()), Read(j.src.get()), &sec, all, all, f, FrameFamily(f, 96),
                        true, alpha, 0x1F);
        jobs.push_back(std::move(j));
    }
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and the vector does not move.
    // E_FAIL as the initial value makes a thread that stored no result show up as a failure.
    std::vector<HRESULT> results(jobs.size(), E_FAIL);
    // The loop counter is captured by value because it changes while the threads run. The rest is
    // captured by reference, which holds because `jobs` and `results` outlive the joins and are
    // not resized in the meantime.
    for (std::size_t n = 0; n < jobs.size(); ++n)
        threads.emplace_back([&, n] {
            CSurfaceWrapper w(jobs[n].dst.get());
            HRESULT hr = S_OK;
            // Fifty repeats make it likely that the threads overlap, and the loop stops at the
            // first failure so that this HRESULT is the one kept.
            for (int k = 0; k < 50 && hr == S_OK; ++k)
                hr = w.BltAlphaConst(0, 0, jobs[n].src.get(), nullptr, jobs[n].sec.get(),
                                     jobs[n].alpha, nullptr, nullptr);
            results[n] = hr;
        });
    // All threads must have finished before the results and surfaces are read below.
    for (auto& t : threads) t.join();
    for (std::size_t n = 0; n < jobs.size(); ++n) {
        EXPECT_EQ(results[n], S_OK);
        EXPECT_TRUE(SamePixels(Read(jobs[n].dst.get()), jobs[n].want)) << "job " << n;
    }
}

}  // namespace
