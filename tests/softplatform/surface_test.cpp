// Surfaces as the library relies on them: creation, description, lock rules, fills,
// colour keys, palettes and caller-owned memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/test_surfaces.h"

using namespace vxtest;

namespace {

// The parameter list for the FormatTest cases, which run once per format named here.
const Fmt kAllFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

DDSURFACEDESC EmptyDesc() {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    // Set after the clearing: CreateSurface, GetSurfaceDesc and Lock check this size.
    desc.dwSize = sizeof(desc);
    return desc;
}

DDSURFACEDESC OffscreenDesc(int w, int h) {
    DDSURFACEDESC desc = EmptyDesc();
    // No pixel format is given, so tests using this description look at interfaces and refusals,
    // not at pixel values.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(w);
    desc.dwHeight = static_cast<DWORD>(h);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    return desc;
}

class FormatTest : public ::testing::TestWithParam<Fmt> {};

}  // namespace

TEST(DirectDraw, AnswersBothInterfacesOnOneObject) {
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreate(nullptr, &dd, nullptr));
    ASSERT_NE(nullptr, dd);
    IDirectDraw2* dd2 = nullptr;
    ASSERT_EQ(S_OK, dd->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2)));
    ASSERT_NE(nullptr, dd2);
    IDirectDraw* again = nullptr;
    ASSERT_EQ(S_OK, dd2->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&again)));
    // Going to the second interface and back must give the very pointer it started from.
    EXPECT_EQ(dd, again);
    again->Release();
    // Non-null beforehand, so the check below shows that a refused QueryInterface clears its
    // output.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, dd2->QueryInterface(IID_IDirectDrawPalette, &none));
    EXPECT_EQ(nullptr, none);
    // The object lives while any interface holds it. (What Release returns is no
    // promise: DirectDraw counts each interface on its own.)
    dd->Release();
    EXPECT_EQ(DD_OK, dd2->SetCooperativeLevel(nullptr, DDSCL_NORMAL));
    dd2->Release();
}

TEST(Surface, QueryInterfaceAndOwner) {
    DDSURFACEDESC desc = OffscreenDesc(4, 4);
    IDirectDrawSurface* s1 = nullptr;
    ASSERT_EQ(DD_OK, TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));
    IDirectDrawSurface2* s2 = nullptr;
    ASSERT_EQ(S_OK, s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2)));
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(S_OK, s2->QueryInterface(IID_IDirectDrawSurface, reinterpret_cast<void**>(&back)));
    EXPECT_EQ(s1, back);
    back->Release();
    // s2 holds its own reference, so the surface stays alive for the calls below.
    s1->Release();

    IUnknown* owner = nullptr;
    ASSERT_EQ(DD_OK, s2->GetDDInterface(reinterpret_cast<void**>(&owner)));
    ASSERT_NE(nullptr, owner);
    IDirectDraw2* dd2 = nullptr;
    // GetDDInterface does not say which interface it returns, so the owner is asked for
    // IDirectDraw2 before pointers are compared. Both the owner and dd2 carry a reference to
    // release.
    ASSERT_EQ(S_OK, owner->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2)));
    EXPECT_EQ(TestDirectDraw(), dd2);
    dd2->Release();
    owner->Release();
    s2->Release();
}

TEST(Surface, WrongSizesAreRefused) {
    DDSURFACEDESC desc = OffscreenDesc(4, 4);
    desc.dwSize = 100;
    IDirectDrawSurface* s1 = nullptr;
    EXPECT_EQ(DDERR_INVALIDPARAMS, TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));

    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB32);
    DDSURFACEDESC got = EmptyDesc();
    // Four bytes short. Both calls must refuse it, since filling in a full description would write
    // past what the caller says it has.
    got.dwSize = sizeof(got) - 4;
    EXPECT_EQ(DDERR_INVALIDPARAMS, s->GetSurfaceDesc(&got));
    EXPECT_EQ(DDERR_INVALIDPARAMS, s->Lock(nullptr, &got, DDLOCK_WAIT, nullptr));
    // The refused Lock must not leave the surface locked.
    EXPECT_FALSE(IsLocked(s.get()));
}

TEST_P(FormatTest, DescriptionAndPitch) {
    const Fmt f = GetParam();
    // Odd widths give rows that are not a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes.
    // The pitch may add padding, so it is checked as a minimum.
    for (int w : {1, 2, 3, 5, 17}) {
        SurfacePtr s = CreateSurface(w, 3, f);
        DDSURFACEDESC desc = EmptyDesc();
        ASSERT_EQ(DD_OK, s->GetSurfaceDesc(&desc));
        const DWORD need = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
        // Masked with the needed flags, so further flags in the description are allowed.
        EXPECT_EQ(need, desc.dwFlags & need);
        EXPECT_EQ(static_cast<DWORD>(w), desc.dwWidth);
        EXPECT_EQ(3u, desc.dwHeight);
        EXPECT_GE(desc.lPitch, w * BytesPerPixel(f));
        EXPECT_EQ(static_cast<DWORD>(BitCount(f)), desc.ddpfPixelFormat.dwRGBBitCount);
        DWORD r, g, b;
        Masks(f, &r, &g, &b);
        // A palettised format has no channel masks to compare, and its flag identifies it instead.
        if (f != Fmt::P8) {
            EXPECT_EQ(r, desc.ddpfPixelFormat.dwRBitMask);
            EXPECT_EQ(g, desc.ddpfPixelFormat.dwGBitMask);
            EXPECT_EQ(b, desc.ddpfPixelFormat.dwBBitMask);
        } else {
            EXPECT_TRUE(desc.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8);
        }
        EXPECT_TRUE(desc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
        // A description does not expose the pixels. Their address comes from Lock.
        EXPECT_EQ(nullptr, desc.lpSurface);
    }
}

TEST_P(FormatTest, LockRules) {
    const Fmt f = GetParam();
    const int bpp = BytesPerPixel(f);
    SurfacePtr s = CreateSurface(10, 8, f);
    DDSURFACEDESC whole = EmptyDesc();
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr));
    ASSERT_NE(nullptr, whole.lpSurface);
    EXPECT_EQ(10u, whole.dwWidth);
    DDSURFACEDESC second = EmptyDesc();
    // A second lock is refused at once even with DDLOCK_WAIT. Waiting would hang, as this same
    // thread holds the first one.
    EXPECT_EQ(DDERR_SURFACEBUSY, s->Lock(nullptr, &second, DDLOCK_WAIT, nullptr));
    ASSERT_EQ(DD_OK, s->Unlock(whole.lpSurface));
    EXPECT_EQ(DDERR_NOTLOCKED, s->Unlock(nullptr));

    // A sub-rectangle: its top-left pixel's address, the whole surface's size.
    RECT r = {3, 2, 7, 5};
    DDSURFACEDESC part = EmptyDesc();
    ASSERT_EQ(DD_OK, s->Lock(&r, &part, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    // For RGB565 the rectangle starts 2 * pitch + 6 bytes into the surface. The address kept from
    // the first lock serves as the base, which relies on the pixels staying in place between
    // locks.
    EXPECT_EQ(static_cast<std::uint8_t*>(whole.lpSurface) + 2 * whole.lPitch + 3 * bpp,
              part.lpSurface);
    EXPECT_EQ(whole.lPitch, part.lPitch);
    EXPECT_EQ(10u, part.dwWidth);
    EXPECT_EQ(8u, part.dwHeight);
    ASSERT_EQ(DD_OK, s->Unlock(part.lpSurface));

    // An empty rectangle inside the surface is granted, at its top-left corner's address.
    const RECT empty[] = {{5, 0, 5, 2}, {0, 4, 2, 4}, {10, 8, 10, 8}};
    for (RECT e : empty) {
        DDSURFACEDESC d = EmptyDesc();
        ASSERT_EQ(DD_OK, s->Lock(&e, &d, DDLOCK_WAIT, nullptr));
        EXPECT_EQ(static_cast<std::uint8_t*>(whole.lpSurface) + e.top * whole.lPitch + e.left * bpp,
                  d.lpSurface);
        ASSERT_EQ(DD_OK, s->Unlock(d.lpSurface));
    }
    // The first four reach one pixel beyond the left, top, right and bottom edges in turn, the
    // next two are inverted, and the last starts at the right edge and runs past it.
    const RECT bad[] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {0, 0, 11, 2}, {0, 0, 2, 9},
                        {6, 0, 5, 2},  {0, 5, 2, 4},  {10, 0, 11, 1}};
    for (RECT b : bad) {
        DDSURFACEDESC d = EmptyDesc();
        EXPECT_EQ(DDERR_INVALIDPARAMS, s->Lock(&b, &d, DDLOCK_WAIT, nullptr))
            << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        // A refused lock that stayed in force would make the next pass fail as busy rather than
        // for its rectangle.
        EXPECT_FALSE(IsLocked(s.get()));
    }
    // The bottom-right pixel alone: right 10 and bottom 8 are exclusive edges and so still within
    // bounds.
    RECT corner = {9, 7, 10, 8};
    DDSURFACEDESC d = EmptyDesc();
    ASSERT_EQ(DD_OK, s->Lock(&corner, &d, DDLOCK_WAIT, nullptr));
    s->Unlock(nullptr);
}

TEST_P(FormatTest, ColourFillStaysInsideRect) {
    const Fmt f = GetParam();
    const int bpp = BytesPerPixel(f);
    // The bytes within a value differ from one another, so a fill that swaps or repeats bytes is
    // caught.
    const DWORD value = bpp == 1 ? 0xA5u : bpp == 2 ? 0x7BCDu : bpp == 3 ? 0x123456u : 0x89ABCDEFu;
    SurfacePtr s = CreateSurface(9, 6, f);
    // Varied content from a fixed seed, so a stray write outside the rectangle shows against the
    // snapshot.
    FillRandom(s.get(), 7);
    const std::vector<std::uint8_t> before = Snapshot(s.get());

    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = value;
    // Right and bottom are exclusive: columns 2 to 6 and rows 1 to 3 are filled, 15 pixels.
    RECT r = {2, 1, 7, 4};
    ASSERT_EQ(DD_OK, s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    const std::vector<std::uint8_t> after = Snapshot(s.get());
    // The fourth byte of a 32-bit pixel carries no colour: what a fill leaves there is
    // not promised (Wine writes 0).
    const int colour_bytes = bpp == 4 ? 3 : bpp;
    const DWORD colour_mask = bpp == 4 ? 0xFFFFFFu : 0xFFFFFFFFu;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
            for (int k = 0; k < bpp; ++k) {
                if (inside && k >= colour_bytes) continue;
                // The snapshot is indexed as packed rows of 9 pixels without pitch padding: x 2, y
                // 1 at 2 bytes per pixel starts at (9 + 2) * 2 = 22.
                const size_t i = (static_cast<size_t>(y) * 9 + x) * bpp + k;
                // Pixels are stored low byte first, so 0x7BCD is expected as 0xCD and then 0x7B.
                const std::uint8_t want =
                    inside ? static_cast<std::uint8_t>(value >> (8 * k)) : before[i];
                ASSERT_EQ(want, after[i]) << "x " << x << " y " << y << " byte " << k;
            }
        }

    // Null rectangle: the whole surface.
    ASSERT_EQ(DD_OK, s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(value & colour_mask, GetPixelValue(s.get(), x, y) & colour_mask);
}

TEST(Surface, FillRefusals) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB565);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0xFFFF;
    // One column too wide for the 8 by 8 surface. The fill is refused as a whole, not clipped:
    // pixel (5, 5) lies in the valid part and must stay 0.
    RECT outside = {4, 4, 9, 8};
    EXPECT_EQ(DDERR_INVALIDRECT, s->Blt(&outside, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    EXPECT_EQ(0u, GetPixelValue(s.get(), 5, 5));
    // Without a DDBLTFX there is no fill colour to use.
    EXPECT_EQ(DDERR_INVALIDPARAMS, s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr));
}

TEST(Surface, ColourKeys) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB565);
    DDCOLORKEY key = {0x1234, 0x1234};
    EXPECT_EQ(DDERR_NOCOLORKEY, s->GetColorKey(DDCKEY_SRCBLT, &key));
    // Without DDCKEY_COLORSPACE a key is one colour, its low value: the high value
    // given is replaced by it.
    DDCOLORKEY src = {0x0F0F, 0x0F0F}, dst = {0x00FF, 0x01FF};
    ASSERT_EQ(DD_OK, s->SetColorKey(DDCKEY_SRCBLT, &src));
    // The source and destination keys are kept apart: setting one leaves the other missing.
    EXPECT_EQ(DDERR_NOCOLORKEY, s->GetColorKey(DDCKEY_DESTBLT, &key));
    ASSERT_EQ(DD_OK, s->SetColorKey(DDCKEY_DESTBLT, &dst));
    ASSERT_EQ(DD_OK, s->GetColorKey(DDCKEY_SRCBLT, &key));
    EXPECT_EQ(0x0F0Fu, key.dwColorSpaceLowValue);
    EXPECT_EQ(0x0F0Fu, key.dwColorSpaceHighValue);
    ASSERT_EQ(DD_OK, s->GetColorKey(DDCKEY_DESTBLT, &key));
    EXPECT_EQ(0x00FFu, key.dwColorSpaceLowValue);
    EXPECT_EQ(0x00FFu, key.dwColorSpaceHighValue);
    DDSURFACEDESC desc = EmptyDesc();
    ASSERT_EQ(DD_OK, s->GetSurfaceDesc(&desc));
    // The description reports a key through its flag as well as its value, so both are checked.
    EXPECT_TRUE(desc.dwFlags & DDSD_CKSRCBLT);
    EXPECT_EQ(0x0F0Fu, desc.ddckCKSrcBlt.dwColorSpaceHighValue);
    // A null key removes it.
    ASSERT_EQ(DD_OK, s->SetColorKey(DDCKEY_SRCBLT, nullptr));
    EXPECT_EQ(DDERR_NOCOLORKEY, s->GetColorKey(DDCKEY_SRCBLT, &key));
}

TEST(Surface, Palettes) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::P8);  // comes with a palette attached
    IDirectDrawPalette* pal = nullptr;
    ASSERT_EQ(DD_OK, s->GetPalette(&pal));
    ASSERT_NE(nullptr, pal);
    PALETTEENTRY e[256];
    ASSERT_EQ(DD_OK, pal->GetEntries(0, 0, 256, e));
    // In the palette that comes with the surface, entry 10 is (10, 245, 70).
    EXPECT_EQ(10, e[10].peRed);
    EXPECT_EQ(245, e[10].peGreen);
    EXPECT_EQ(70, e[10].peBlue);
    PALETTEENTRY changed = {1, 2, 3, 0};
    ASSERT_EQ(DD_OK, pal->SetEntries(0, 200, 1, &changed));
    // Reading from 199 puts entry 199 in e[0] and the changed entry 200 in e[1]. The untouched
    // neighbour shows that SetEntries changed one entry.
    ASSERT_EQ(DD_OK, pal->GetEntries(0, 199, 2, e));
    EXPECT_EQ(199, e[0].peRed);
    EXPECT_EQ(3, e[1].peBlue);
    EXPECT_TRUE(FAILED(pal->GetEntries(0, 255, 2, e)));  // past the end

    // Detaching drops the surface's reference. The one from GetPalette keeps pal usable for
    // attaching it again below.
    ASSERT_EQ(DD_OK, s->SetPalette(nullptr));
    IDirectDrawPalette* none = pal;
    EXPECT_EQ(DDERR_NOPALETTEATTACHED, s->GetPalette(&none));
    EXPECT_EQ(nullptr, none);
    ASSERT_EQ(DD_OK, s->SetPalette(pal));
    pal->Release();
    ASSERT_EQ(DD_OK, s->GetPalette(&pal));  // the surface kept it alive
    pal->Release();
}

// The suffix makes the format visible in the test name. The letters in front are fixed, and
// FormatName must return characters GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(AllFormats, FormatTest, ::testing::ValuesIn(kAllFormats),
                         [](const ::testing::TestParamInfo<Fmt>& info) {
                             return std::string("Fmt") + FormatName(info.param);
                         });
