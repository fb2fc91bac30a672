// What the software platform offers beyond DirectDraw and Wine, or checks more strictly,
// so these run on the software platform only: surfaces over caller-owned memory and of
// any bit count (DirectDraw's IDirectDraw2 refuses both), colour-space keys (a driver
// feature DirectDraw's emulation lacks), refusals that catch a caller's mistakes where
// DirectDraw goes ahead (a fill of a locked surface, a DDBLTFX of the wrong size), and
// GetPixel's CLR_INVALID outside the clip region, which GDI documents and Wine's GDI
// does not give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/test_surfaces.h"

using namespace vxtest;

namespace {

DDSURFACEDESC EmptyDesc() {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    return desc;
}

DDSURFACEDESC OffscreenDesc(int w, int h) {
    DDSURFACEDESC desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(w);
    desc.dwHeight = static_cast<DWORD>(h);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    return desc;
}

SurfacePtr ToSurface2(IDirectDrawSurface* s1) {
    IDirectDrawSurface2* s2 = nullptr;
    if (s1) {
        s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
        s1->Release();
    }
    return SurfacePtr(s2);
}

}  // namespace

TEST(Surface, CallerOwnedMemory) {
    const int w = 5, h = 3, pitch = 24;
    std::vector<std::uint8_t> memory(pitch * h + 8, 0xEE);
    DDSURFACEDESC desc = OffscreenDesc(w, h);
    desc.dwFlags |= DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_PITCH;
    desc.lPitch = pitch;
    desc.lpSurface = memory.data();
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 32;
    desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = 0xFF00;
    desc.ddpfPixelFormat.dwBBitMask = 0xFF;
    IDirectDrawSurface* s1 = nullptr;
    ASSERT_EQ(DD_OK, TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));
    SurfacePtr s = ToSurface2(s1);
    ASSERT_TRUE(s);

    DDSURFACEDESC got = EmptyDesc();
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &got, DDLOCK_WAIT, nullptr));
    EXPECT_EQ(memory.data(), got.lpSurface);
    EXPECT_EQ(pitch, got.lPitch);
    s->Unlock(nullptr);

    SetPixelValue(s.get(), 4, 2, 0x01020304);
    EXPECT_EQ(0x04, memory[2 * pitch + 16]);
    EXPECT_EQ(0x01, memory[2 * pitch + 19]);
    EXPECT_EQ(0xEE, memory[2 * pitch + 20]);  // padding untouched
    s.reset();
    EXPECT_EQ(0x03, memory[2 * pitch + 17]);  // the caller keeps the memory
}

#if PTRDIFF_MAX <= INT32_MAX
// On a 32-bit target the largest surfaces the platform allows span more bytes than a
// pointer reaches: their size used to wrap (65536 x 65536 x 4 bytes to an empty buffer,
// handed out as a surface). They are refused before anything is allocated.
TEST(Surface, LargerThanTheAddressSpaceIsRefused) {
    DDSURFACEDESC desc = OffscreenDesc(65536, 65536);
    IDirectDrawSurface* s1 = reinterpret_cast<IDirectDrawSurface*>(&desc);
    EXPECT_EQ(DDERR_OUTOFMEMORY, TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));
    EXPECT_EQ(nullptr, s1);
    desc = OffscreenDesc(32768, 65536);  // 8 GiB in 32-bit pixels
    EXPECT_EQ(DDERR_OUTOFMEMORY, TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));

    // Memory a caller describes cannot be larger either: rows 65536 bytes apart, 65536
    // rows, where the last row's offset would wrap.
    std::vector<std::uint8_t> memory(64);
    desc = OffscreenDesc(16, 65536);
    desc.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
    desc.lPitch = 65536;
    desc.lpSurface = memory.data();
    s1 = nullptr;
    EXPECT_EQ(DDERR_INVALIDPARAMS, TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));
    EXPECT_EQ(nullptr, s1);
}
#endif

TEST(Surface, CallerDescribedFormat) {
    // Twelve bits in two bytes, 4-4-4.
    SurfacePtr s = CreateSurfaceWithMasks(3, 2, 12, 0xF00, 0x0F0, 0x00F);
    DDSURFACEDESC desc = EmptyDesc();
    ASSERT_EQ(DD_OK, s->GetSurfaceDesc(&desc));
    EXPECT_EQ(12u, desc.ddpfPixelFormat.dwRGBBitCount);
    EXPECT_EQ(0xF00u, desc.ddpfPixelFormat.dwRBitMask);
    EXPECT_GE(desc.lPitch, 6);
    SetPixelValue(s.get(), 2, 1, 0xABC);
    EXPECT_EQ(0xABCu, GetPixelValue(s.get(), 2, 1));
}

TEST(Surface, ColourSpaceKeys) {
    SurfacePtr src = CreateSurface(4, 1, Fmt::P8), dst = CreateSurface(4, 1, Fmt::P8);
    for (int x = 0; x < 4; ++x) SetPixelValue(src.get(), x, 0, static_cast<DWORD>(0x10 + x));
    DDCOLORKEY range = {0x11, 0x12}, got = {0, 0};
    ASSERT_EQ(DD_OK, src->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &range));
    ASSERT_EQ(DD_OK, src->GetColorKey(DDCKEY_SRCBLT, &got));
    EXPECT_EQ(0x11u, got.dwColorSpaceLowValue);
    EXPECT_EQ(0x12u, got.dwColorSpaceHighValue);
    // Every value of the range is transparent.
    ASSERT_EQ(DD_OK, dst->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr));
    const DWORD want[4] = {0x10, 0, 0, 0x13};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(want[x], GetPixelValue(dst.get(), x, 0)) << x;
}

TEST(Surface, StricterRefusals) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB565);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = 96;
    fx.dwFillColor = 0xFFFF;
    EXPECT_EQ(DDERR_INVALIDPARAMS, s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    fx.dwSize = sizeof(fx);
    DDSURFACEDESC d = EmptyDesc();
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    EXPECT_EQ(DDERR_SURFACEBUSY, s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    s->Unlock(nullptr);
    EXPECT_EQ(0u, GetPixelValue(s.get(), 5, 5));
}

TEST(Dc, ReadsOutsideTheClipRegionAreInvalid) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB565);
    HDC hdc = nullptr;
    ASSERT_EQ(DD_OK, s->GetDC(&hdc));
    EXPECT_EQ(SIMPLEREGION, IntersectClipRect(hdc, 2, 3, 6, 7));
    EXPECT_EQ(CLR_INVALID, GetPixel(hdc, 1, 3));
    EXPECT_EQ(CLR_INVALID, GetPixel(hdc, 6, 3));
    EXPECT_EQ(0u, GetPixel(hdc, 5, 6));
    // Nothing of the surface left: an empty region.
    EXPECT_EQ(NULLREGION, IntersectClipRect(hdc, 10, 10, 12, 12));
    EXPECT_EQ(CLR_INVALID, GetPixel(hdc, 3, 4));
    s->ReleaseDC(hdc);
}
