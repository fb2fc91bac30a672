// MatchColor, GetColorKey and FillSurface.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <utility>

#include "support/test_surfaces.h"
#include "surface/surface_spy.h"

using vxtest::CreateSurface;
using vxtest::CreateSurfaceWithMasks;
using vxtest::Fmt;
using vxtest::GetPixelValue;
using vxtest::SetPixelValue;

namespace {

struct MatchCase {
    Fmt fmt;
    COLORREF colour;
    DWORD want;
};

TEST(MatchColor, DirectColourFormatsUseTheTables) {
    const MatchCase cases[] = {
        {Fmt::RGB565, 0x00FFFFFF, 0xFFFF},  {Fmt::RGB565, 0x000000FF, 0xF800},
        {Fmt::RGB565, 0x0000FF00, 0x07E0},  {Fmt::RGB565, 0x00FF0000, 0x001F},
        {Fmt::RGB565, 0x00070307, 0x0000},  {Fmt::RGB565, 0x00080408, 0x0821},
        {Fmt::RGB555, 0x00FFFFFF, 0x7FFF},  {Fmt::RGB555, 0x00204080, 0x4104},
        {Fmt::RGB24, 0x00112233, 0x332211}, {Fmt::RGB32, 0x00112233, 0x332211},
        {Fmt::RGB32, 0xFF112233, 0x332211},  // bits 24 to 31 ignored
    };
    for (const MatchCase& c : cases) {
        auto s = CreateSurface(4, 4, c.fmt);
        SetPixelValue(s.get(), 0, 0, 0x1234);
        CSurfaceWrapper w(s.get());
        EXPECT_EQ(w.MatchColor(c.colour), c.want)
            << vxtest::FormatName(c.fmt) << " " << std::hex << c.colour;
        EXPECT_EQ(GetPixelValue(s.get(), 0, 0), 0x1234u);  // the surface is not touched
    }
}

// Formats some platforms refuse to create (real DirectDraw takes only the display's).
#define CREATE_OR_SKIP(var, ...)                                    \
    vxtest::SurfacePtr var;                                         \
    try {                                                           \
        var = CreateSurfaceWithMasks(__VA_ARGS__);                  \
    } catch (const std::exception&) {                               \
        GTEST_SKIP() << "the platform does not create this format"; \
    }

TEST(MatchColor, BlueFirstMasksSwapTheBytes) {
    CREATE_OR_SKIP(s, 2, 2, 32, 0x0000FF, 0x00FF00, 0xFF0000);
    CSurfaceWrapper w(s.get());
    EXPECT_EQ(w.MatchColor(0x00112233), 0x112233u);
}

// Formats the tables cannot express still give a defined value: fields they cannot map
// contribute 0.
TEST(MatchColor, UnmappableFormatsGiveDefinedValues) {
    {  // a 12-bit count is below two bytes per pixel: no fields at all
        CREATE_OR_SKIP(s, 2, 2, 12, 0xF00, 0x0F0, 0x00F);
        CSurfaceWrapper w(s.get());
        EXPECT_EQ(w.MatchColor(0x00FFFFFF), 0u);
    }
    {  // 10-bit fields give nothing, the zero mask nothing, the 8-bit field its value
        CREATE_OR_SKIP(s, 2, 2, 32, 0x3FF00000, 0, 0x000000FF);
        CSurfaceWrapper w(s.get());
        EXPECT_EQ(w.MatchColor(0x00ABCDEF), 0xABu);
    }
}

// On a palettised surface the display chooses the index; the test palette's entry i is
// (i, 255 - i, (i * 7) & 255). Displays match a DIB's colours coarsely (Windows reduces
// each component to five bits first), so the chosen entry need only be close.
TEST(MatchColor, PalettisedSurfaceFindsTheIndexAndRestoresPixelZero) {
    auto s = CreateSurface(4, 4, Fmt::P8);
    SetPixelValue(s.get(), 0, 0, 37);
    SetPixelValue(s.get(), 1, 0, 99);
    CSurfaceWrapper w(s.get());
    for (int i : {0, 5, 128, 200, 255}) {
        const COLORREF c = RGB(i, 255 - i, (i * 7) & 255);
        const DWORD index = w.MatchColor(c);
        ASSERT_LT(index, 256u);
        const int entry[3] = {static_cast<int>(index), 255 - static_cast<int>(index),
                              static_cast<int>(index * 7) & 255};
        const int want[3] = {i, 255 - i, (i * 7) & 255};
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(entry[k] - want[k]), 8) << i;
        EXPECT_EQ(GetPixelValue(s.get(), 0, 0), 37u);
        EXPECT_EQ(GetPixelValue(s.get(), 1, 0), 99u);
    }
    EXPECT_FALSE(vxtest::IsLocked(s.get()));
    EXPECT_EQ(w.GetWidth(), 4);
    EXPECT_EQ(w.GetRGBBitCount(), 8);
}

// The borrowed pixel gets its stored index back, also where the palette holds its colour
// twice (a colour put back would come back as the first entry of that colour): once
// index 7 came back as index 3.
TEST(MatchColor, PalettisedSurfaceRestoresTheStoredIndexWhereColoursRepeat) {
    struct Case {
        const char* name;
        int distinct;        // entries 0 .. distinct - 1 distinct; the rest white
        BYTE pixel;          // the index at (0, 0)
        COLORREF colour;     // the colour matched
    };
    const Case cases[] = {
        {"a pair of equal entries", 256, 7, RGB(200, 100, 50)},
        {"the pixel's own colour matched", 256, 7, RGB(10, 20, 30)},
        {"white beyond four entries", 4, 200, RGB(200, 100, 50)},
        {"white matched on white", 4, 255, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PALETTEENTRY entries[256];
        for (int i = 0; i < 256; ++i)
            entries[i] = i < c.distinct ? PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i ^ 0x55), 0}
                                        : PALETTEENTRY{255, 255, 255, 0};
        entries[3] = entries[7] = PALETTEENTRY{10, 20, 30, 0};
        entries[2] = PALETTEENTRY{200, 100, 50, 0};
        auto s = CreateSurface(4, 4, Fmt::P8);
        IDirectDrawPalette* palette = nullptr;
        ASSERT_EQ(vxtest::TestDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries,
                                                          &palette, nullptr),
                  DD_OK);
        ASSERT_EQ(s->SetPalette(palette), DD_OK);
        palette->Release();
        SetPixelValue(s.get(), 0, 0, c.pixel);
        SetPixelValue(s.get(), 1, 0, 3);
        CSurfaceWrapper w(s.get());
        const DWORD index = w.MatchColor(c.colour);
        ASSERT_LT(index, 256u);
        const PALETTEENTRY& e = entries[index];
        EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), c.colour) << index;
        EXPECT_EQ(GetPixelValue(s.get(), 0, 0), c.pixel);
        EXPECT_EQ(GetPixelValue(s.get(), 1, 0), 3u);
    }
}

// Keys are set as ranges where the platform keeps them (a DirectDraw without range keys
// keeps a single value); the wrapper returns whatever upper value the surface reports.
TEST(GetColorKey, ReturnsTheHighValueOfTheRequestedKey) {
    auto s = CreateSurface(4, 4, Fmt::RGB565);
    DDCOLORKEY src = {0x0010, 0xF81F};
    DDCOLORKEY dst = {0x0001, 0x07E0};
    for (auto [flag, key] : {std::pair{DWORD{DDCKEY_SRCBLT}, &src},
                             std::pair{DWORD{DDCKEY_DESTBLT}, &dst}})
        if (s->SetColorKey(flag | DDCKEY_COLORSPACE, key) != DD_OK) {
            ASSERT_EQ(s->SetColorKey(flag, key), DD_OK);
        }
    DDCOLORKEY src_now{}, dst_now{};
    ASSERT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &src_now), DD_OK);
    ASSERT_EQ(s->GetColorKey(DDCKEY_DESTBLT, &dst_now), DD_OK);
    CSurfaceWrapper w(s.get());
    EXPECT_EQ(w.GetColorKey(DDCKEY_SRCBLT), src_now.dwColorSpaceHighValue);
    EXPECT_EQ(w.GetColorKey(DDCKEY_DESTBLT), dst_now.dwColorSpaceHighValue);
}

TEST(GetColorKey, NoKeyGivesZero) {
    auto s = CreateSurface(4, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    EXPECT_EQ(w.GetColorKey(DDCKEY_SRCBLT), 0u);
    CSurfaceWrapper empty(nullptr);
    EXPECT_EQ(empty.GetColorKey(DDCKEY_SRCBLT), 0u);
    EXPECT_EQ(empty.MatchColor(0x00FFFFFF), 0u);
    EXPECT_EQ(empty.FillSurface(0, nullptr), E_FAIL);
}

TEST(FillSurface, FillsTheRectangleWithTheMatchedColour) {
    struct Case {
        Fmt fmt;
        COLORREF colour;
        DWORD want;
    } cases[] = {
        {Fmt::RGB565, 0x000000FF, 0xF800},  {Fmt::RGB555, 0x0000FF00, 0x03E0},
        {Fmt::RGB24, 0x00112233, 0x332211}, {Fmt::RGB32, 0x00445566, 0x665544},
        {Fmt::P8, RGB(9, 246, 63), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vxtest::FormatName(c.fmt));
        auto s = CreateSurface(6, 5, c.fmt);
        vxtest::SurfaceSpy spy(s.get());
        CSurfaceWrapper w(&spy);
        RECT r = {1, 2, 4, 5};
        ASSERT_EQ(w.FillSurface(c.colour, &r), DD_OK);
        EXPECT_EQ(spy.last_blt.flags, static_cast<DWORD>(DDBLT_COLORFILL));  // no DDBLT_WAIT
        EXPECT_EQ(spy.last_blt.src, nullptr);
        EXPECT_FALSE(spy.last_blt.has_src_rect);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool in = x >= 1 && x < 4 && y >= 2;
                EXPECT_EQ(GetPixelValue(s.get(), x, y), in ? c.want : 0u) << x << "," << y;
            }
        ASSERT_EQ(w.FillSurface(c.colour, nullptr), DD_OK);  // null: the whole surface
        EXPECT_FALSE(spy.last_blt.has_dest);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixelValue(s.get(), x, y), c.want);
    }
}

}  // namespace
