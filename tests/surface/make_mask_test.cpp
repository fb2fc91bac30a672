// MakeMask: size, description, border and interior for every pixel size, references.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/test_surfaces.h"

using vxtest::CreateSurface;
using vxtest::CreateSurfaceWithMasks;
using vxtest::Fmt;
using vxtest::SetPixelValue;

namespace {

// MakeMask takes the outside value before the inside one. The two bytes differ and neither is
// zero, so a mask byte left at zero or written with the values swapped fails the comparison.
constexpr unsigned char kOut = 0x11;
constexpr unsigned char kIn = 0xEE;

DDSURFACEDESC Describe(IDirectDrawSurface2* s) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    // DirectDraw rejects a description whose dwSize is not the structure's size, so it is set
    // after the clearing and before the call.
    d.dwSize = sizeof(d);
    EXPECT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    return d;
}

// The mask's bytes, row by row, read through a lock of its own pitch.
std::vector<std::vector<unsigned char>> Bytes(IDirectDrawSurface2* mask) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    EXPECT_EQ(mask->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
    std::vector<std::vector<unsigned char>> rows;
    for (DWORD y = 0; y < d.dwHeight; ++y) {
        // lPitch counts bytes and may exceed the width, so each row starts at y * lPitch and only
        // dwWidth bytes are taken. At one byte per pixel the width is also the byte count. The
        // rows are copies and stay usable after Unlock.
        const unsigned char* p = static_cast<const unsigned char*>(d.lpSurface) + y * d.lPitch;
        rows.emplace_back(p, p + d.dwWidth);
    }
    mask->Unlock(nullptr);
    return rows;
}

// Releases the mask and checks it held exactly one reference.
void ExpectSingleReferenceAndRelease(IDirectDrawSurface2* mask) {
    ASSERT_NE(mask, nullptr);
    // AddRef returning 2 shows that one reference existed before it. The last Release brings the
    // count to 0 and ends the surface, so a caller must read the mask before calling this helper.
    EXPECT_EQ(mask->AddRef(), 2u);
    EXPECT_EQ(mask->Release(), 1u);
    EXPECT_EQ(mask->Release(), 0u);
}

TEST(MakeMask, DescribesAnEightBitSurfaceWithTheBorderAdded) {
    auto s = CreateSurface(7, 5, Fmt::RGB565);
    CSurfaceWrapper w(s.get());
    IDirectDrawSurface2* mask = nullptr;
    ASSERT_EQ(w.MakeMask(&mask, 3, kOut, kIn), S_OK);
    const DDSURFACEDESC d = Describe(mask);
    // The border is added on both sides of each axis: 7 + 2 * 3 = 13 wide and 5 + 2 * 3 = 11 high.
    EXPECT_EQ(d.dwWidth, 13u);
    EXPECT_EQ(d.dwHeight, 11u);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 8u);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
    IDirectDrawPalette* palette = nullptr;
    mask->GetPalette(&palette);
    EXPECT_EQ(palette, nullptr);
    if (palette) palette->Release();
    ExpectSingleReferenceAndRelease(mask);
}

TEST(MakeMask, WithoutKeyTheInteriorIsInsideAndTheFrameOutside) {
    for (int border : {0, 2}) {
        SCOPED_TRACE(border);
        auto s = CreateSurface(5, 3, Fmt::RGB32);
        vxtest::FillRandom(s.get(), 7);
        CSurfaceWrapper w(s.get());
        IDirectDrawSurface2* mask = nullptr;
        ASSERT_EQ(w.MakeMask(&mask, border, kOut, kIn), S_OK);
        auto rows = Bytes(mask);
        ASSERT_EQ(rows.size(), static_cast<size_t>(3 + 2 * border));
        for (int y = 0; y < 3 + 2 * border; ++y) {
            ASSERT_EQ(rows[y].size(), static_cast<size_t>(5 + 2 * border));
            for (int x = 0; x < 5 + 2 * border; ++x) {
                // With border 2 the mask is 9 by 7 and the inside covers x 2 to 6 and y 2 to 4;
                // with border 0 every byte is inside.
                const bool in = x >= border && x < border + 5 && y >= border && y < border + 3;
                EXPECT_EQ(rows[y][x], in ? kIn : kOut) << x << "," << y;
            }
        }
        ExpectSingleReferenceAndRelease(mask);
        EXPECT_FALSE(vxtest::IsLocked(s.get()));
    }
}

struct KeyCase {
    const char* name;
    DWORD bits, r, g, b;
    DWORD key;
    std::vector<DWORD> pixels;  // one row
    std::vector<bool> keyed;    // whether each gives the outside value
};

TEST(MakeMask, KeyedInteriorPerPixelSize) {
    // An 8-bit pixel is compared with the whole key, so 0x1FF does not match 0xFF although the low
    // bytes agree. In the 555 and 32-bit rows only bits under the colour masks count: 0xFC1F &
    // 0x7FFF = 0x7C1F is keyed, and so is 0x80FF00FF under the key 0x00FF00FF.
    const KeyCase cases[] = {
        {"8-bit", 8, 0, 0, 0, 0x21, {0x21, 0x20, 0x00, 0x21, 0xFF}, {1, 0, 0, 1, 0}},
        {"8-bit key above 255", 8, 0, 0, 0, 0x1FF, {0xFF, 0x1F, 0x00}, {0, 0, 0}},
        {"565", 16, 0xF800, 0x07E0, 0x001F, 0xF81F, {0xF81F, 0xF81E, 0x0000, 0xF81F}, {1, 0, 0, 1}},
        {"555 ignores bit 15",
         16,
         0x7C00,
         0x03E0,
         0x001F,
         0x7C1F,
         {0xFC1F, 0x7C1F, 0x7C1E},
         {1, 1, 0}},
        {"24-bit",
         24,
         0xFF0000,
         0xFF00,
         0xFF,
         0x00FF00FF,
         {0xFF00FF, 0xFF00FE, 0x0100FF},
         {1, 0, 0}},
        {"32-bit ignores alpha",
         32,
         0xFF0000,
         0xFF00,
         0xFF,
         0x00FF00FF,
         {0x80FF00FF, 0x00FF00FF, 0x00FF00FE, 0xFFFF01FF},
         {1, 1, 0, 0}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = static_cast<int>(c.pixels.size());
        auto s = c.bits == 8 ? CreateSurface(w, 2, Fmt::P8)
                             : CreateSurfaceWithMasks(w, 2, c.bits, c.r, c.g, c.b);
        for (int x = 0; x < w; ++x) {
            SetPixelValue(s.get(), x, 0, c.pixels[x]);
            // The second row holds the first one mirrored, so a mask that repeats a row is caught:
            // the flags {1, 1, 0} become {0, 1, 1}.
            SetPixelValue(s.get(), x, 1, c.pixels[w - 1 - x]);
        }
        vxtest::SetSourceColorKey(s.get(), c.key);
        for (int border : {0, 1}) {
            CSurfaceWrapper wrapper(s.get());
            IDirectDrawSurface2* mask = nullptr;
            ASSERT_EQ(wrapper.MakeMask(&mask, border, kOut, kIn), S_OK);
            auto rows = Bytes(mask);
            for (int y = 0; y < 2 + 2 * border; ++y)
                for (int x = 0; x < w + 2 * border; ++x) {
                    // i and j are the source coordinates under this mask byte. With border 1, mask
                    // column 0 gives i = -1, which lies in the frame and keeps kOut.
                    const int i = x - border, j = y - border;
                    unsigned char want = kOut;
                    if (i >= 0 && i < w && j >= 0 && j < 2)
                        want = c.keyed[j == 0 ? i : w - 1 - i] ? kOut : kIn;
                    EXPECT_EQ(rows[y][x], want) << "border " << border << " at " << x << "," << y;
                }
            ExpectSingleReferenceAndRelease(mask);
            EXPECT_FALSE(vxtest::IsLocked(s.get()));
        }
    }
}

TEST(MakeMask, KeyedSurfaceWithPadding) {
    // An odd width of 24-bit pixels puts padding at the end of each row; the last pixel
    // of every row is read without reaching past it.
    auto s = CreateSurface(33, 9, Fmt::RGB24);
    vxtest::FillRandom(s.get(), 3);
    // The last pixel fills bytes 96 to 98 of its row, so a four-byte read there would take a byte
    // beyond the 99 that hold pixels. Keying this column checks that pixel in every row.
    for (int y = 0; y < 9; ++y) SetPixelValue(s.get(), 32, y, 0x123456);
    SetPixelValue(s.get(), 0, 0, 0x123456);
    vxtest::SetSourceColorKey(s.get(), 0x123456);
    CSurfaceWrapper w(s.get());
    IDirectDrawSurface2* mask = nullptr;
    ASSERT_EQ(w.MakeMask(&mask, 0, 0, 255), S_OK);
    auto rows = Bytes(mask);
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(rows[y][32], 0);
        for (int x = 0; x < 32; ++x) {
            // The expectation is read back from the surface, since a random pixel may happen to
            // equal the key.
            const bool keyed = vxtest::GetPixelValue(s.get(), x, y) == 0x123456u;
            EXPECT_EQ(rows[y][x], keyed ? 0 : 255) << x << "," << y;
        }
    }
    EXPECT_EQ(rows[0][0], 0);
    ExpectSingleReferenceAndRelease(mask);
}

TEST(MakeMask, RefusesBadArguments) {
    auto s = CreateSurface(4, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    // This pointer is never dereferenced. Finding null afterwards shows that a refused call clears
    // the out pointer.
    IDirectDrawSurface2* mask = reinterpret_cast<IDirectDrawSurface2*>(&w);  // not null
    EXPECT_EQ(w.MakeMask(&mask, -1, kOut, kIn), E_INVALIDARG);
    EXPECT_EQ(mask, nullptr);
    mask = reinterpret_cast<IDirectDrawSurface2*>(&w);
    // A width of 4 plus twice this border does not fit in a 32-bit int, so the call has to refuse
    // it instead of wrapping around to a small size.
    EXPECT_EQ(w.MakeMask(&mask, 0x7FFFFFFF, kOut, kIn), E_INVALIDARG);
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(w.MakeMask(nullptr, 0, kOut, kIn), E_INVALIDARG);
    CSurfaceWrapper empty(nullptr);
    EXPECT_EQ(empty.MakeMask(&mask, 0, kOut, kIn), E_FAIL);
    EXPECT_EQ(mask, nullptr);
}

}  // namespace
