#include <vellix2/surface_dc.h>

#include <gtest/gtest.h>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;

// Sets every pixel of the surface to white through the context (GDI drops what is
// clipped away).
void PaintAll(HDC dc, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixelV(dc, x, y, RGB(255, 255, 255));
}

// The number of pixels whose colour bits are all set.
int WhitePixels(IDirectDrawSurface2* s, int w, int h, DWORD colour_mask) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            n += (vxtest::GetPixelValue(s, x, y) & colour_mask) == colour_mask;
    return n;
}

TEST(CSurfaceDC, WithoutARectangleTheWholeSurfaceIsDrawable) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(20, 12, Fmt::RGB32);
    {
        CSurfaceDC dc(s.get(), nullptr);
        ASSERT_NE(static_cast<HDC>(dc), nullptr);
        PaintAll(dc, 20, 12);
    }
    EXPECT_EQ(WhitePixels(s.get(), 20, 12, 0xFFFFFF), 20 * 12);
}

TEST(CSurfaceDC, ClipRectangleLimitsDrawing) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(60, 60, Fmt::RGB565);
    RECT clip = {10, 10, 50, 50};
    {
        CSurfaceDC dc(s.get(), &clip);
        PaintAll(dc, 60, 60);
    }
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 10 && x < 50 && y >= 10 && y < 50;
            ASSERT_EQ(vxtest::GetPixelValue(s.get(), x, y), inside ? 0xFFFFu : 0u)
                << x << ", " << y;
        }
    }
}

TEST(CSurfaceDC, DestroyAndCreate) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(30, 30, Fmt::RGB24);
    RECT clip = {0, 0, 5, 5};
    CSurfaceDC dc(s.get(), &clip);
    ASSERT_NE(static_cast<HDC>(dc), nullptr);
    dc.Destroy();
    EXPECT_EQ(static_cast<HDC>(dc), nullptr);
    // With the context given back the surface can be locked directly.
    EXPECT_FALSE(vxtest::IsLocked(s.get()));
    dc.Destroy();  // nothing held: nothing happens
    EXPECT_EQ(static_cast<HDC>(dc), nullptr);

    dc.Create();
    ASSERT_NE(static_cast<HDC>(dc), nullptr);
    const HDC held = dc;
    dc.Create();  // already holding one: keeps it
    EXPECT_EQ(static_cast<HDC>(dc), held);
    // The clip rectangle applies to the new context as well.
    PaintAll(dc, 30, 30);
    dc.Destroy();
    EXPECT_EQ(WhitePixels(s.get(), 30, 30, 0xFFFFFF), 25);
    EXPECT_EQ(vxtest::GetPixelValue(s.get(), 4, 4), 0xFFFFFFu);
}

TEST(CSurfaceDC, NullSurfaceRequestsNothing) {
    RECT clip = {1, 1, 4, 4};
    CSurfaceDC dc(nullptr, &clip);
    EXPECT_EQ(static_cast<HDC>(dc), nullptr);
    dc.Create();
    EXPECT_EQ(static_cast<HDC>(dc), nullptr);
    dc.Destroy();
}

TEST(CSurfaceDC, AddsNoReference) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(8, 8, Fmt::P8);
    s->AddRef();
    const ULONG before = s->Release();
    {
        CSurfaceDC dc(s.get(), nullptr);
        s->AddRef();
        EXPECT_EQ(s->Release(), before);
    }
    s->AddRef();
    EXPECT_EQ(s->Release(), before);
}

}  // namespace
