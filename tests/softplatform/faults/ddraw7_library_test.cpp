// A DirectDraw 7 host hands the library its surfaces as IDirectDrawSurface2 (the one
// surface object answers every version) and the library draws on them: fills, shadows
// and plain blits, the pixels read back through the seventh version. Expected values
// are written out.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <cstring>

#include <ddraw.h>

namespace {

// A surface of w x h that names no format (the display's), as seventh and second version.
struct HostSurface {
    IDirectDrawSurface7* s7 = nullptr;
    IDirectDrawSurface2* s2 = nullptr;
    HostSurface(IDirectDraw7* dd, DWORD w, DWORD h) {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.dwWidth = w;
        desc.dwHeight = h;
        EXPECT_EQ(DD_OK, dd->CreateSurface(&desc, &s7, nullptr));
        if (s7) {
            EXPECT_EQ(S_OK,
                      s7->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2)));
        }
    }
    ~HostSurface() {
        if (s2) s2->Release();
        if (s7) s7->Release();
    }
    DWORD At(int x, int y) {
        DDSURFACEDESC2 desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        DWORD v = 0;
        EXPECT_EQ(DD_OK, s7->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
        const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
        std::memcpy(&v,
                    static_cast<const std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + x * bytes,
                    static_cast<std::size_t>(bytes));
        EXPECT_EQ(DD_OK, s7->Unlock(nullptr));
        return v;
    }
};

TEST(DirectDraw7Host, LibraryDrawsOnItsSurfacesThroughTheSecondVersion) {
    const int live = softplatform::LiveObjectCount();
    IDirectDraw7* dd = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7,
                                        nullptr));
    struct Case {
        DWORD bpp;                  // the display mode, whose format the surfaces take
        DWORD white, half;          // white, and white at a 50 % shadow
        DWORD orange, half_orange;  // RGB(0x80, 0x40, 0x20), and at a 50 % shadow
    };
    // 5-6-5: white 0xFFFF at 50 % is 15/31/15; orange is 16/16/4, halved 8/8/2.
    // X8R8G8B8: each byte halved (0x80 -> 0x40, 0xFF -> 0x7F).
    const Case cases[] = {{16, 0xFFFF, 0x7BEF, 0x8204, 0x4102},
                          {32, 0xFFFFFF, 0x7F7F7F, 0x804020, 0x402010}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        ASSERT_EQ(DD_OK, dd->SetDisplayMode(640, 480, c.bpp, 0, 0));
        HostSurface back(dd, 8, 4), sprite(dd, 2, 2);
        ASSERT_NE(nullptr, back.s2);
        ASSERT_NE(nullptr, sprite.s2);

        CSurfaceWrapper surface(back.s2);
        ASSERT_EQ(S_OK, surface.FillSurface(RGB(255, 255, 255), nullptr));
        EXPECT_EQ(c.white, back.At(7, 3));
        RECT left = {0, 0, 4, 4};
        ASSERT_EQ(S_OK, surface.ShadowBlt(&left, 50, nullptr));
        EXPECT_EQ(c.half, back.At(0, 0));
        EXPECT_EQ(c.half, back.At(3, 3));
        EXPECT_EQ(c.white, back.At(4, 0));

        CSurfaceWrapper sprite_surface(sprite.s2);
        ASSERT_EQ(S_OK, sprite_surface.FillSurface(RGB(0x80, 0x40, 0x20), nullptr));
        EXPECT_EQ(c.orange, sprite.At(1, 1));
        ASSERT_EQ(S_OK,
                  surface.BltFast(5, 1, sprite.s2, nullptr, DDBLTFAST_WAIT, nullptr, nullptr));
        EXPECT_EQ(c.orange, back.At(5, 1));
        EXPECT_EQ(c.orange, back.At(6, 2));
        EXPECT_EQ(c.white, back.At(7, 2));
        EXPECT_EQ(c.white, back.At(5, 3));
        RECT sprite_area = {5, 1, 7, 3};
        ASSERT_EQ(S_OK, surface.ShadowBlt(&sprite_area, 50, nullptr));
        EXPECT_EQ(c.half_orange, back.At(6, 2));
        EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    }
    dd->Release();
    EXPECT_EQ(live, softplatform::LiveObjectCount());
}

}  // namespace
