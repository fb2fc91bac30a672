// The software platform's display: a fixed 256-entry system palette (real displays
// differ, so this test runs on the software platform only).
#include <gtest/gtest.h>

#include <softplatform/hooks.h>

#include "support/test_surfaces.h"

namespace {

void ExpectEntry(const PALETTEENTRY& e, int r, int g, int b) {
    EXPECT_EQ(r, e.peRed);
    EXPECT_EQ(g, e.peGreen);
    EXPECT_EQ(b, e.peBlue);
}

}  // namespace

TEST(SystemPalette, StaticColoursCubeAndGreys) {
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, display);
    PALETTEENTRY e[256];
    ASSERT_EQ(256u, GetSystemPaletteEntries(display, 0, 256, e));
    ExpectEntry(e[0], 0, 0, 0);
    ExpectEntry(e[1], 128, 0, 0);
    ExpectEntry(e[7], 192, 192, 192);
    ExpectEntry(e[8], 192, 220, 192);
    ExpectEntry(e[9], 166, 202, 240);
    ExpectEntry(e[246], 255, 251, 240);
    ExpectEntry(e[247], 160, 160, 164);
    ExpectEntry(e[248], 128, 128, 128);
    ExpectEntry(e[249], 255, 0, 0);
    ExpectEntry(e[252], 0, 0, 255);
    ExpectEntry(e[255], 255, 255, 255);
    ExpectEntry(e[10], 0, 0, 0);  // cube corner
    ExpectEntry(e[10 + 36 * 5 + 6 * 2 + 1], 255, 102, 51);
    ExpectEntry(e[225], 255, 255, 255);  // the cube's last entry
    ExpectEntry(e[226], 12, 12, 12);     // first grey: 255 / 21
    ExpectEntry(e[245], 242, 242, 242);  // last grey: 20 * 255 / 21

    // A part of the table, and asking past its end.
    PALETTEENTRY part[4];
    EXPECT_EQ(4u, GetSystemPaletteEntries(display, 246, 4, part));
    ExpectEntry(part[3], 255, 0, 0);
    EXPECT_EQ(2u, GetSystemPaletteEntries(display, 254, 10, part));
    EXPECT_EQ(256u, GetSystemPaletteEntries(display, 0, 0, nullptr));
    EXPECT_TRUE(DeleteDC(display));
}

TEST(SystemPalette, GivesPaletteLessSurfacesTheirColours) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = desc.dwHeight = 2;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    desc.ddpfPixelFormat.dwRGBBitCount = 8;
    IDirectDrawSurface* s1 = nullptr;
    ASSERT_EQ(DD_OK, vxtest::TestDirectDraw()->CreateSurface(&desc, &s1, nullptr));
    IDirectDrawSurface2* s = nullptr;
    s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s));
    s1->Release();
    HDC hdc = nullptr;
    ASSERT_EQ(DD_OK, s->GetDC(&hdc));
    EXPECT_EQ(RGB(255, 0, 0), SetPixel(hdc, 1, 1, RGB(250, 10, 10)));
    s->ReleaseDC(hdc);
    // Pure red is both cube entry 190 and static entry 249: the lower index wins.
    EXPECT_EQ(190u, vxtest::GetPixelValue(s, 1, 1));
    s->Release();
}
